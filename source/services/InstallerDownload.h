#pragma once

#include "services/HttpsFetch.h"
#include "services/VersionCheckService.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

/**
    Downloads the installer that fits this machine into the user's Downloads folder.

    The static half is pure: which of the reply's addresses to fetch, what to call the file and
    where to put it. An instance is one transfer: run() performs it on the calling thread (a
    one-shot job), cancel() stops it from any other thread, and the byte counters can be read
    at any time, so that a display polls them instead of receiving a message per chunk.

    Every address requested, the chosen one and each redirect hop, must pass the address policy
    (AddressPolicy::isAllowedAddress); a hop the policy refuses ends the transfer as refused,
    since a browser given the chosen address would follow the same hop. The body is written to
    "<name>.part", created exclusively, and renamed to its final name only when it arrived whole
    with a 2xx status, by a rename that never replaces a file of that name; any failure or a
    cancel deletes the ".part" file.
*/
class InstallerDownload
{
public:
    //==============================================================================
    /** What the address choice looks at. */
    struct Machine
    {
        /** The machine field of uname(): "aarch64" and "arm64" count as Apple silicon. */
        juce::String architecture;

        /** The running program; its first ".app" folder upwards is the application bundle. */
        juce::File executable;

        /** The maker's companion application, inspected when the program lies in no bundle. */
        juce::File companionBundle;
    };

    /** This machine: uname(), the running executable and "/Applications/VESK ONE.app". */
    static Machine currentMachine();

    /** True for the Apple-silicon machine names ("aarch64", "arm64"). */
    static bool isAppleSilicon (const juce::String& architecture);

    /** The first folder named "*.app" from the executable upwards, or an empty file. */
    static juce::File findApplicationBundle (const juce::File& executable);

    /** True when the bundle's "Contents/PlugIns" folder holds a "*.appex" folder. */
    static bool carriesAppExtension (const juce::File& bundle);

    /** The installer address for the machine, or an empty string when the reply has none. */
    static juce::String chooseAddress (const VersionCheckService::VersionInfo& info, const Machine& machine);

    //==============================================================================
    /** The name given by a Content-Disposition value ("filename*=" before "filename="),
        reduced to its last path component; empty when it names nothing usable. */
    static juce::String nameFromContentDisposition (const juce::String& header);

    /** The last segment of the address's path when it holds a ".", URL-decoded and reduced to a
        plain file name; empty otherwise. */
    static juce::String nameFromAddress (const juce::URL& address);

    /** The first usable name of: the header, the resolved address, the chosen address, and
        "download.bin". Never empty, never "." or "..", never holds a "/". */
    static juce::String chooseFileName (const juce::String& contentDisposition, const juce::URL& resolvedAddress,
                                        const juce::URL& chosenAddress);

    /** The text after the last "/", or empty when that is "." or "..". */
    static juce::String plainFileName (const juce::String& name);

    /** folder/name, or folder/base_(n).ext for the first n from 1 whose name is free; a name
        counts as taken when the file or its ".part" exists. The name must be a plain file name. */
    static juce::File uniqueTarget (const juce::File& folder, const juce::String& name);

    /** target + ".part", where the body is written until it is complete. */
    static juce::File partFileFor (const juce::File& target);

    /** <home>/Downloads. */
    static juce::File getDefaultDownloadsFolder();

    //==============================================================================
    enum class Outcome
    {
        succeeded, ///< the installer is in the Downloads folder
        failed,    ///< the transfer failed; the browser may fetch the chosen address instead
        refused,   ///< the chosen address, or a redirect's complete address, fails the address policy:
                   ///< nothing was requested there, and nothing may open the chosen address instead
        cancelled  ///< cancel() was called; nothing is left behind and nothing is reported
    };

    struct Result
    {
        Outcome outcome = Outcome::failed;

        /** The downloaded file (succeeded only). */
        juce::File file;

        /** Why it failed, for diagnostics (never shown). */
        juce::String reason;
    };

    /** One transfer of the address into the folder (created when missing). The probe and the
        download each end within deadlineMs, whatever the server does (tests shorten it). */
    InstallerDownload (juce::String chosenAddress, juce::File downloadsFolder, int deadlineMs = DEADLINE_MS);

    /** Performs the transfer on the calling thread and returns when it has ended. Call once. */
    Result run();

    /** Asks a running transfer to stop (any thread): it cancels the request in flight, deletes the
        ".part" file and returns Outcome::cancelled. */
    void cancel() { fetch.cancel(); }

    /** True once cancel() has been called. */
    bool isCancelled() const noexcept { return fetch.isCancelled(); }

    /** Bytes of the body written so far. */
    juce::int64 getBytesReceived() const noexcept { return bytesReceived.load (std::memory_order_relaxed); }

    /** The body's length as the server declared it; 0 before the response, -1 without one. */
    juce::int64 getTotalBytes() const noexcept { return totalBytes.load (std::memory_order_relaxed); }

    /** The share shown by a progress bar: received / total when the length is known, -1 once
        bytes arrive without a length, 0 before that. */
    double getProgress() const noexcept;

    /** The address the transfer was asked for. */
    const juce::String& getChosenAddress() const noexcept { return chosenAddress; }

    /** Called on the transferring thread just before the finished ".part" takes the final name
        given (tests make a file of that name appear here). Set it before run(). */
    std::function<void (const juce::File& finalName)> beforeFinalRename;

    static constexpr const char* FALLBACK_FILE_NAME = "download.bin";
    static constexpr const char* PART_SUFFIX = ".part";
    static constexpr const char* ACCEPT_HEADER = "Accept: */*\r\n";
    static constexpr const char* COMPANION_BUNDLE_PATH = "/Applications/VESK ONE.app";
    static constexpr int PROBE_TIMEOUT_MS = 30000;
    static constexpr int MAIN_TIMEOUT_MS = 60000;
    static constexpr int MAX_REDIRECTS = 10;

    /** Long enough for an installer of some hundred megabytes over a slow line; the low-speed limit
        of HttpsFetch already ends a transfer that stalls. */
    static constexpr int DEADLINE_MS = 3 * 60 * 60 * 1000;
    static constexpr int READ_CHUNK_BYTES = 65536;

private:
    /** The probe: the absolute "Location" of a 3xx answer to the chosen address, else the
        chosen address itself. */
    juce::URL probe (const juce::URL& chosen);

    /** Writes the body of the answer fetch holds to the Downloads folder. */
    Result transfer (const juce::URL& resolved, const juce::URL& chosen);

    Result failure (const juce::String& reason) const;

    juce::String chosenAddress;
    juce::File downloadsFolder;

    std::atomic<juce::int64> bytesReceived { 0 };
    std::atomic<juce::int64> totalBytes { 0 };

    /** Every request of the transfer, the probe's and each hop's, goes through it. */
    HttpsFetch fetch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InstallerDownload)
};
