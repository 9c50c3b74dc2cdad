#include "services/InstallerDownload.h"

#include "services/AddressPolicy.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{
constexpr int FIRST_SUCCESS_STATUS = 200;
constexpr int LAST_SUCCESS_STATUS = 299;
constexpr int FIRST_REDIRECT_STATUS = 300;
constexpr int LAST_REDIRECT_STATUS = 399;
constexpr int PART_FILE_MODE = 0644;

/** Another program may take a free name between our look and our exclusive create; after this
    many such races the download gives up. */
constexpr int MAX_CREATE_ATTEMPTS = 64;

bool writeAll (int descriptor, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (descriptor, data, size);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return false;

        data += written;
        size -= static_cast<size_t> (written);
    }

    return true;
}

/** folder/name without any of juce::File's path interpretation ("~", "..", "./"); the name is
    already a plain file name. */
juce::File childOf (const juce::File& folder, const juce::String& plainName)
{
    return juce::File (folder.getFullPathName().trimCharactersAtEnd ("/") + "/" + plainName);
}

/** Percent escapes decoded (and "+" read as a space, as URL::removeEscapeChars does), or empty
    text when the decoded bytes are not canonical UTF-8 or hold a zero: JUCE's own decoder would hand back
    such bytes as a string that its text functions then read past the end of. */
juce::String decodeEscapes (const juce::String& text)
{
    const auto withSpaces = text.replaceCharacter ('+', ' ');
    const auto* raw = withSpaces.toRawUTF8();
    const auto size = withSpaces.getNumBytesAsUTF8();
    juce::MemoryOutputStream bytes;

    const auto hexValue = [] (char c) {
        return juce::CharacterFunctions::getHexDigitValue (
            static_cast<juce::juce_wchar> (static_cast<unsigned char> (c)));
    };

    for (size_t i = 0; i < size; ++i)
    {
        if (raw[i] == '%' && i + 2 < size && hexValue (raw[i + 1]) >= 0 && hexValue (raw[i + 2]) >= 0)
        {
            const auto byte = static_cast<char> ((hexValue (raw[i + 1]) << 4) | hexValue (raw[i + 2]));

            if (byte == 0)
                return {};

            bytes.writeByte (byte);
            i += 2;
        }
        else
        {
            bytes.writeByte (raw[i]);
        }
    }

    const auto* data = static_cast<const char*> (bytes.getData());
    const auto length = static_cast<int> (bytes.getDataSize());

    if (length == 0 || ! juce::CharPointer_UTF8::isValidString (data, length))
        return {};

    // An over-long form passes the check above but is no canonical text either.
    auto decoded = juce::String::fromUTF8 (data, length);
    return decoded.getNumBytesAsUTF8() == static_cast<size_t> (length) ? decoded : juce::String();
}

/** The path of an address without its query and fragment. */
juce::String pathOf (const juce::URL& address)
{
    return address.getSubPath (false)
        .upToFirstOccurrenceOf ("?", false, false)
        .upToFirstOccurrenceOf ("#", false, false);
}

bool isTaken (const juce::File& target)
{
    return target.exists() || InstallerDownload::partFileFor (target).exists();
}

/** Renames from to to unless something already has that name: 0 on success, else the errno
    (EEXIST when the name is taken). */
int renameWithoutReplacing (const juce::File& from, const juce::File& to)
{
    const auto* source = from.getFullPathName().toRawUTF8();
    const auto* target = to.getFullPathName().toRawUTF8();

    if (::renameat2 (AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return 0;

    const int error = errno;

    // File systems that cannot rename without replacing: a hard link refuses a taken name too.
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return error;

    if (::link (source, target) != 0)
        return errno;

    ::unlink (source);
    return 0;
}
} // namespace

//==============================================================================
InstallerDownload::Machine InstallerDownload::currentMachine()
{
    Machine machine;
    utsname names {};

    if (::uname (&names) == 0)
        machine.architecture = juce::String::fromUTF8 (names.machine);

    machine.executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    machine.companionBundle = juce::File (COMPANION_BUNDLE_PATH);
    return machine;
}

bool InstallerDownload::isAppleSilicon (const juce::String& architecture)
{
    return architecture == "aarch64" || architecture == "arm64";
}

juce::File InstallerDownload::findApplicationBundle (const juce::File& executable)
{
    for (auto folder = executable;;)
    {
        const auto path = folder.getFullPathName();

        if (path.isEmpty() || ! folder.exists())
            return {};

        if (folder.hasFileExtension (".app"))
            return folder;

        const auto parent = folder.getParentDirectory();

        if (parent.getFullPathName().equalsIgnoreCase (path))
            return {};

        folder = parent;
    }
}

bool InstallerDownload::carriesAppExtension (const juce::File& bundle)
{
    const auto plugIns = bundle.getChildFile ("Contents").getChildFile ("PlugIns");
    return plugIns.isDirectory()
           && ! plugIns.findChildFiles (juce::File::findDirectories, false, "*.appex", juce::File::FollowSymlinks::no)
                    .isEmpty();
}

juce::String InstallerDownload::chooseAddress (const VersionCheckService::VersionInfo& info, const Machine& machine)
{
    const bool appleSilicon = isAppleSilicon (machine.architecture);
    const auto& main = appleSilicon ? info.downloadUrlMac : info.downloadUrlMacX86;
    const auto& withoutExtension = appleSilicon ? info.downloadUrlMacAuv2 : info.downloadUrlMacX86Auv2;

    auto bundle = findApplicationBundle (machine.executable);

    if (bundle == juce::File() || ! bundle.exists())
        bundle = machine.companionBundle;

    if (bundle == juce::File() || ! bundle.exists())
        return main;

    if (! carriesAppExtension (bundle) && withoutExtension.isNotEmpty())
        return withoutExtension;

    return main;
}

//==============================================================================
juce::String InstallerDownload::plainFileName (const juce::String& name)
{
    const auto last = name.fromLastOccurrenceOf ("/", false, false);
    return last == "." || last == ".." ? juce::String() : last;
}

juce::String InstallerDownload::nameFromContentDisposition (const juce::String& header)
{
    juce::String name;

    if (header.containsIgnoreCase ("filename*="))
    {
        auto value =
            header.fromFirstOccurrenceOf ("filename*=", false, true).upToFirstOccurrenceOf (";", false, false).trim();

        if (value.contains ("''"))
            value = value.fromFirstOccurrenceOf ("''", false, false);

        name = decodeEscapes (value).unquoted();
    }
    else if (header.containsIgnoreCase ("filename="))
    {
        name = header.fromFirstOccurrenceOf ("filename=", false, true)
                   .upToFirstOccurrenceOf (";", false, false)
                   .trim()
                   .unquoted();
    }

    return plainFileName (name);
}

juce::String InstallerDownload::nameFromAddress (const juce::URL& address)
{
    const auto path = pathOf (address);
    const auto segment = path.containsChar ('/') ? path.fromLastOccurrenceOf ("/", false, false) : path;

    if (segment.isEmpty() || ! segment.containsChar ('.'))
        return {};

    return plainFileName (decodeEscapes (segment));
}

juce::String InstallerDownload::chooseFileName (const juce::String& contentDisposition,
                                                const juce::URL& resolvedAddress, const juce::URL& chosenAddress)
{
    for (const auto& name : { nameFromContentDisposition (contentDisposition), nameFromAddress (resolvedAddress),
                              nameFromAddress (chosenAddress) })
        if (name.isNotEmpty())
            return name;

    return FALLBACK_FILE_NAME;
}

juce::File InstallerDownload::uniqueTarget (const juce::File& folder, const juce::String& name)
{
    auto target = childOf (folder, name);

    if (! isTaken (target))
        return target;

    const auto base = target.getFileNameWithoutExtension();
    const auto extension = target.getFileExtension();

    for (int n = 1;; ++n)
    {
        target = childOf (folder, base + "_(" + juce::String (n) + ")" + extension);

        if (! isTaken (target))
            return target;
    }
}

juce::File InstallerDownload::partFileFor (const juce::File& target)
{
    return juce::File (target.getFullPathName() + PART_SUFFIX);
}

juce::File InstallerDownload::getDefaultDownloadsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Downloads");
}

//==============================================================================
InstallerDownload::InstallerDownload (juce::String address, juce::File folder, int deadlineMs)
    : chosenAddress (std::move (address))
    , downloadsFolder (std::move (folder))
    , fetch (ACCEPT_HEADER, MAX_REDIRECTS, deadlineMs)
{
}

double InstallerDownload::getProgress() const noexcept
{
    const auto total = getTotalBytes();
    const auto received = getBytesReceived();

    if (total > 0)
        return juce::jmin (1.0, static_cast<double> (received) / static_cast<double> (total));

    return total < 0 && received > 0 ? -1.0 : 0.0;
}

InstallerDownload::Result InstallerDownload::failure (const juce::String& reason) const
{
    if (isCancelled())
        return { Outcome::cancelled, {}, "cancelled" };

    return { Outcome::failed, {}, reason };
}

juce::URL InstallerDownload::probe (const juce::URL& chosen)
{
    auto resolved = chosen;

    if (fetch.open (chosen, PROBE_TIMEOUT_MS) == HttpsFetch::Outcome::answered)
    {
        const int status = fetch.getStatus();

        if (status >= FIRST_REDIRECT_STATUS && status <= LAST_REDIRECT_STATUS)
        {
            // Taken as a complete address, as it stands: a relative one fails the address
            // policy below and so fails the download.
            const auto location = fetch.getHeader ("Location");

            if (location.isNotEmpty())
                resolved = juce::URL::createWithoutParsing (location);
        }
    }

    fetch.close();
    return resolved;
}

InstallerDownload::Result InstallerDownload::run()
{
    const auto chosen = juce::URL::createWithoutParsing (chosenAddress);

    if (! AddressPolicy::isAllowedAddress (chosen))
        return { Outcome::refused, {}, "address refused: " + chosenAddress };

    downloadsFolder.createDirectory(); // a failure shows when the file is created

    const auto resolved = probe (chosen);
    const auto outcome = fetch.follow (resolved, MAIN_TIMEOUT_MS);
    const auto reached = fetch.getAddress().toString (true);

    switch (outcome)
    {
        case HttpsFetch::Outcome::answered: break;
        case HttpsFetch::Outcome::cancelled: return failure ({});
        case HttpsFetch::Outcome::noConnection: return failure ("no connection: " + reached);
        case HttpsFetch::Outcome::badAnswer: return failure ("unreadable answer: " + reached);
        case HttpsFetch::Outcome::tooManyRedirects: return failure ("too many redirects");

        case HttpsFetch::Outcome::refused:
            // Only the probe takes a "Location" as it stands: one without a scheme is no complete
            // address, and the browser would resolve it against the chosen one. A complete address
            // the policy refuses is one the browser must not be sent towards either.
            if (fetch.getAddress().getScheme().isEmpty())
                return failure ("incomplete address: " + reached);

            return { Outcome::refused, {}, "redirect refused: " + reached };
    }

    const int status = fetch.getStatus();

    if (status < FIRST_SUCCESS_STATUS || status > LAST_SUCCESS_STATUS)
    {
        fetch.close();
        return failure ("status " + juce::String (status));
    }

    auto result = transfer (resolved, chosen);
    fetch.close();
    return result;
}

InstallerDownload::Result InstallerDownload::transfer (const juce::URL& resolved, const juce::URL& chosen)
{
    const auto declaredLength = fetch.getContentLength();
    totalBytes.store (declaredLength >= 0 ? declaredLength : -1, std::memory_order_relaxed);

    const auto name = chooseFileName (fetch.getHeader ("Content-Disposition"), resolved, chosen);

    juce::File target, part;
    int descriptor = -1;

    // The ".part" file is created exclusively: an existing file of that name is never appended to.
    for (int attempt = 0; attempt < MAX_CREATE_ATTEMPTS && descriptor < 0; ++attempt)
    {
        target = uniqueTarget (downloadsFolder, name);
        part = partFileFor (target);
        descriptor =
            ::open (part.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, PART_FILE_MODE);

        if (descriptor < 0 && errno != EEXIST)
            break;
    }

    if (descriptor < 0)
        return failure ("cannot create " + part.getFullPathName());

    juce::HeapBlock<char> buffer (READ_CHUNK_BYTES);
    bool complete = false;
    juce::int64 received = 0;

    while (! isCancelled())
    {
        const int read = fetch.read (buffer.get(), READ_CHUNK_BYTES);

        if (read < 0)
            break;

        if (read == 0)
        {
            complete = true;
            break;
        }

        if (! writeAll (descriptor, buffer.get(), static_cast<size_t> (read)))
            break;

        received += read;
        bytesReceived.store (received, std::memory_order_relaxed);
    }

    const bool closed = ::close (descriptor) == 0;
    juce::String problem;

    if (! complete || ! closed)
        problem = "transfer failed";
    else if (declaredLength >= 0 && received != declaredLength)
        problem = "received " + juce::String (received) + " of " + juce::String (declaredLength) + " bytes";

    if (isCancelled() || problem.isNotEmpty())
    {
        part.deleteFile();
        return failure (problem);
    }

    // Someone may make a file of the final name at any moment, also after our last look: the
    // rename itself refuses to replace it, that file is kept and ours takes the next free name
    // (ours is still the ".part", so the search moves past the taken name).
    for (int attempt = 0; attempt < MAX_CREATE_ATTEMPTS; ++attempt)
    {
        if (beforeFinalRename != nullptr)
            beforeFinalRename (target);

        const int error = renameWithoutReplacing (part, target);

        if (error == 0)
            return { Outcome::succeeded, target, {} };

        if (error != EEXIST)
            break;

        target = uniqueTarget (downloadsFolder, name);
    }

    part.deleteFile();
    return failure ("cannot rename to " + target.getFullPathName());
}
