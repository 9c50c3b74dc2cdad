/*
 * Covers an installer download from the choice of its address to the final rename. The choices of
 * address, file name and free target are functions of their arguments and are checked with tables.
 * The transfers run whole jobs against a local server: a job sends a probe to learn where the
 * address leads, then requests the file, follows further redirects, writes to a part file and
 * renames it at the end. Server replies must be set before a job runs, and the tests then compare
 * the outcome, the folder's contents and the requests the server saw. Within one test the folder
 * and the request list carry over from job to job.
 */
#include "services/InstallerDownload.h"

#include "services/HostileAddresses.h"

#include "support/LocalHttpServer.h"
#include "support/TemporaryHomeTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using TessaryTest::LocalHttpServer;
using Outcome = InstallerDownload::Outcome;

namespace
{
/** A body whose bytes differ along its length, so that a reordered or lost chunk shows. */
std::string patternBody (size_t size)
{
    std::string body (size, '\0');

    // The factor 7 alone would repeat every 256 bytes, so i / 251 shifts the pattern as it goes
    // on: byte 0 is 0, while byte 256 is (1792 + 1) & 0xff = 1. Swapped blocks of 256 bytes
    // therefore differ.
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char> ((i * 7 + i / 251) & 0xff);

    return body;
}

// Leaves the other settings of the reply at their defaults, so a test changes only the status,
// length or pace that its case is about.
LocalHttpServer::Reply bodyReply (const std::string& body)
{
    LocalHttpServer::Reply reply;
    reply.body = body;
    return reply;
}

// Lists folders as well as files, without descending, so that anything left behind shows. The
// case-sensitive sort makes the result independent of the file system's own order, and a folder
// that does not exist gives an empty list.
juce::StringArray fileNamesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (file.getFileName());

    names.sort (false);
    return names;
}

// The size is passed along because the content may hold zero bytes: patternBody starts with one. A
// file that cannot be read gives an empty string.
std::string contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return std::string (static_cast<const char*> (data.getData()), data.getSize());
}
} // namespace

//==============================================================================
class InstallerAddressChoice : public TessaryTest::TemporaryHomeTest
{
protected:
    /** <home>/<folder>/Tessary 2.app/Contents/MacOS/Tessary 2, with an app extension when asked. */
    juce::File makeBundle (const juce::String& folder, bool withExtension)
    {
        const auto bundle = home().getChildFile (folder).getChildFile ("Tessary 2.app");
        const auto executable = bundle.getChildFile ("Contents/MacOS/Tessary 2");
        // Creating the file also creates the folders above it, so only the "PlugIns" folder needs
        // a step of its own.
        EXPECT_TRUE (executable.create());
        EXPECT_TRUE (bundle.getChildFile ("Contents/PlugIns").createDirectory());

        if (withExtension)
            EXPECT_TRUE (bundle.getChildFile ("Contents/PlugIns/Tessary 2.appex").createDirectory());
        else // a file named like an extension is no extension
            EXPECT_TRUE (bundle.getChildFile ("Contents/PlugIns/Notes.appex").create());

        // The executable is returned, not the bundle, because that is what a machine description
        // holds. The bundle is three folders up.
        return executable;
    }
};

TEST_F (InstallerAddressChoice, FollowsArchitectureAndBundle)
{
    // Each address is different, so the one that comes back tells which architecture and which
    // variant were chosen.
    VersionCheckService::VersionInfo info;
    info.downloadUrlMac = "https://x/arm";
    info.downloadUrlMacX86 = "https://x/intel";
    info.downloadUrlMacAuv2 = "https://x/arm-auv2";
    info.downloadUrlMacX86Auv2 = "https://x/intel-auv2";

    const auto withExtension = makeBundle ("a", true);
    const auto withoutExtension = makeBundle ("b", false);
    // A plug-in's file lies in no application bundle that could hold an extension, so for it the
    // companion bundle decides.
    const auto plugIn = home().getChildFile ("lib/vst3/Tessary 2.vst3/Contents/x86_64-linux/Tessary 2.so");
    ASSERT_TRUE (plugIn.create());
    // Climbs from the executable through "MacOS" and "Contents" to the bundle itself.
    const auto companionWithout = withoutExtension.getParentDirectory().getParentDirectory().getParentDirectory();
    // Never created, so it stands for a machine without the companion.
    const auto missingCompanion = home().getChildFile ("Applications/VESK ONE.app");

    struct Row
    {
        const char* what;
        const char* architecture;
        juce::File executable;
        juce::File companion;
        const char* expected;
    };

    const Row rows[] = {
        { "bundle with extension", "aarch64", withExtension, missingCompanion, "https://x/arm" },
        { "bundle with extension", "x86_64", withExtension, missingCompanion, "https://x/intel" },
        { "bundle without extension", "arm64", withoutExtension, missingCompanion, "https://x/arm-auv2" },
        { "bundle without extension", "x86_64", withoutExtension, missingCompanion, "https://x/intel-auv2" },
        { "plug-in, no companion", "aarch64", plugIn, missingCompanion, "https://x/arm" },
        { "plug-in, no companion", "i686", plugIn, missingCompanion, "https://x/intel" },
        { "plug-in, companion without extension", "aarch64", plugIn, companionWithout, "https://x/arm-auv2" },
        { "plug-in, companion without extension", "", plugIn, companionWithout, "https://x/intel-auv2" },
        { "executable unknown", "aarch64", juce::File(), missingCompanion, "https://x/arm" },
    };

    for (const auto& row : rows)
    {
        // The machine is passed in as data, so both architectures can be checked wherever the test
        // runs.
        const InstallerDownload::Machine machine { row.architecture, row.executable, row.companion };
        EXPECT_EQ (InstallerDownload::chooseAddress (info, machine), row.expected)
            << row.what << " on " << row.architecture;
    }

    // Empty alternatives fall back to the main address; no address at all gives nothing.
    const InstallerDownload::Machine armWithout { "aarch64", withoutExtension, missingCompanion };
    // Both architectures are needed here: each must fall back to its own main address, not to a
    // common one.
    const InstallerDownload::Machine intelWithout { "x86_64", withoutExtension, missingCompanion };
    auto noAlternatives = info;
    noAlternatives.downloadUrlMacAuv2 = {};
    noAlternatives.downloadUrlMacX86Auv2 = {};
    EXPECT_EQ (InstallerDownload::chooseAddress (noAlternatives, armWithout), "https://x/arm");
    EXPECT_EQ (InstallerDownload::chooseAddress (noAlternatives, intelWithout), "https://x/intel");
    EXPECT_EQ (InstallerDownload::chooseAddress ({}, armWithout), "");
    EXPECT_EQ (InstallerDownload::chooseAddress ({}, intelWithout), "");
}

// The only test here that looks at the machine it runs on. It can check just that the values are
// present, since the architecture differs from one machine to the next.
TEST (InstallerMachine, ThisMachineIsReadFromUname)
{
    const auto machine = InstallerDownload::currentMachine();
    EXPECT_TRUE (machine.architecture.isNotEmpty());
    EXPECT_TRUE (machine.executable.existsAsFile());
    // The companion has a fixed place, independent of the home folder.
    EXPECT_EQ (machine.companionBundle.getFullPathName(), "/Applications/VESK ONE.app");
    EXPECT_TRUE (InstallerDownload::isAppleSilicon ("aarch64"));
    EXPECT_TRUE (InstallerDownload::isAppleSilicon ("arm64"));
    EXPECT_FALSE (InstallerDownload::isAppleSilicon ("x86_64"));
    // A 32-bit ARM name also starts with "arm", so comparing only the beginning would be wrong.
    EXPECT_FALSE (InstallerDownload::isAppleSilicon ("armv7l"));
}

//==============================================================================
TEST (InstallerFileName, TakesTheFirstUsableName)
{
    // The candidates are tried in the order of these fields: the name in the header, then the last
    // part of the resolved address, then that of the chosen one, and "download.bin" when none is
    // usable. A last part without an extension, such as "latest", is passed over.
    struct Row
    {
        const char* contentDisposition;
        const char* resolved;
        const char* chosen;
        const char* expected;
    };

    // Escapes must be decoded before the folder part is cut off: "..%2F..%2Fx.dmg" becomes
    // "../../x.dmg" and then "x.dmg". Cutting first would leave the slashes in the name. Where
    // both forms of the parameter are present, "filename*" wins over "filename", whatever their
    // order.
    const Row rows[] = {
        { "attachment; filename=Setup.dmg", "https://h/latest", "https://h/latest", "Setup.dmg" },
        { "attachment; filename=\"Setup.dmg\"", "https://h/a", "https://h/a", "Setup.dmg" },
        { "attachment; filename*=UTF-8''Setup%202.dmg", "https://h/a", "https://h/a", "Setup 2.dmg" },
        { "attachment; filename*=\"Setup 3.dmg\"", "https://h/a", "https://h/a", "Setup 3.dmg" },
        { "attachment; filename=Old.dmg; filename*=UTF-8''New.dmg", "https://h/a", "https://h/a", "New.dmg" },
        { "ATTACHMENT; FILENAME=Loud.pkg", "https://h/a", "https://h/a", "Loud.pkg" },
        { "attachment; filename=\"../x.dmg\"", "https://h/a", "https://h/a", "x.dmg" },
        { "attachment; filename=/tmp/x.dmg", "https://h/a", "https://h/a", "x.dmg" },
        { "attachment; filename*=UTF-8''..%2F..%2Fx.dmg", "https://h/a", "https://h/a", "x.dmg" },
        { "attachment; filename=..", "https://h/files/Setup.dmg", "https://h/a", "Setup.dmg" },
        { "attachment; filename*=UTF-8''R%C3%A9sum%C3%A9.pdf", "https://h/a", "https://h/a",
          "R\xc3\xa9sum\xc3\xa9.pdf" },
        // Escapes that decode to no UTF-8 text, or to a zero byte, name nothing.
        { "attachment; filename*=UTF-8''Setu%F0.dmg", "https://h/Setup%F0%28.dmg", "https://h/b.pkg", "b.pkg" },
        { "attachment; filename*=UTF-8''a%00b.dmg", "https://h/a", "https://h/x%00y.dmg", "download.bin" },
        { "attachment; filename*=UTF-8''%F0%8B%97%8B.dmg", "https://h/a", "https://h/a", "download.bin" }, // over-long
        { "attachment; filename=.", "https://h/a", "https://h/b.pkg", "b.pkg" },
        { "attachment; filename=dir/", "https://h/a", "https://h/a", "download.bin" },
        { "attachment; filename=", "https://h/a", "https://h/a", "download.bin" },
        { "inline", "https://h/files/Setup.dmg?x=1", "https://h/latest", "Setup.dmg" },
        { "", "https://h/files/Setup.dmg?x=1&y=a/b.c", "https://h/latest", "Setup.dmg" },
        { "", "https://h/latest", "https://h/files/Chosen%20One.dmg", "Chosen One.dmg" },
        { "", "https://h/files/..%2Fescape.dmg", "https://h/a", "escape.dmg" },
        { "", "https://h/files/%2E%2E", "https://h/a", "download.bin" },
        { "", "https://h/files/..", "https://h/a", "download.bin" },
        { "", "https://h/latest", "https://h/", "download.bin" },
        { "", "https://h", "https://h", "download.bin" },
    };

    for (const auto& row : rows)
    {
        const auto name = InstallerDownload::chooseFileName (row.contentDisposition, juce::URL (row.resolved),
                                                             juce::URL (row.chosen));
        // The expected names are UTF-8 bytes, and a JUCE string made from a plain char pointer is
        // meant for ASCII only, so the encoding is stated.
        EXPECT_EQ (name, juce::String (juce::CharPointer_UTF8 (row.expected)))
            << row.contentDisposition << " | " << row.resolved << " | " << row.chosen;
    }
}

// A name is free only if neither the file nor its part file exists. The number goes before the
// extension, or at the end where there is none.
TEST_F (InstallerAddressChoice, UniqueTargetsSkipTakenNamesAndPartFiles)
{
    const auto folder = home().getChildFile ("Downloads");
    ASSERT_TRUE (folder.createDirectory());

    // Not getChildFile: it reads "~root" as root's home folder.
    for (const char* taken : { "Setup.dmg", "Setup_(1).dmg", "README", "Notes.txt.part", "~root" })
        ASSERT_TRUE (juce::File (folder.getFullPathName() + "/" + taken).create());

    struct Row
    {
        const char* name;
        const char* expected;
    };

    // For "Setup.dmg" both the plain name and the one with (1) are taken, so the count goes on to
    // (2). "Notes.txt" itself does not exist, but its part file does, which is enough to move on
    // to (1).
    const Row rows[] = {
        { "Setup.dmg", "Setup_(2).dmg" },
        { "README", "README_(1)" },
        { "Notes.txt", "Notes_(1).txt" }, // a download in progress holds its name
        { "Fresh.pkg", "Fresh.pkg" },
        { "~root", "~root_(1)" }, // never read as someone's home folder
        { "~", "~" },
    };

    for (const auto& row : rows)
    {
        const auto target = InstallerDownload::uniqueTarget (folder, row.name);
        EXPECT_EQ (target.getFileName(), row.expected) << row.name;
        // A name resolved as a home folder would give a target outside the folder, and this
        // comparison would show it.
        EXPECT_EQ (target.getParentDirectory(), folder) << row.name;
    }
}

//==============================================================================
class InstallerTransfer : public TessaryTest::TemporaryHomeTest
{
protected:
    // The base class goes first, because home() is used below. If the server has no port, the
    // assertion ends the set-up and the test body does not run.
    void SetUp() override
    {
        TemporaryHomeTest::SetUp();
        ASSERT_GT (server.getPort(), 0);
        // Only named here, not created: the job has to make the folder itself, and a refused one
        // must not.
        folder = home().getChildFile ("Downloads");
    }

    // Runs a new job to its end on the calling thread. Progress and total are copied out because
    // the job is gone once this returns, so after several calls they describe the last one.
    InstallerDownload::Result download (const std::string& path, int deadlineMs = InstallerDownload::DEADLINE_MS)
    {
        InstallerDownload job (server.url (path), folder, deadlineMs);
        auto result = job.run();
        lastProgress = job.getProgress();
        lastTotal = job.getTotalBytes();
        return result;
    }

    // Each test has its own fixture object, and so a server whose request list starts empty.
    LocalHttpServer server;
    juce::File folder;
    // 1.0 after a complete download of known length, -1 when the length is unknown.
    double lastProgress = 0;
    // The length the server declared, or -1 if it declared none.
    juce::int64 lastTotal = 0;
};

TEST_F (InstallerTransfer, SavesTheWholeBodyUnderItsName)
{
    const auto body = patternBody (300000);
    auto reply = bodyReply (body);
    reply.headers.emplace_back ("Content-Disposition", "attachment; filename=\"Tessary Setup.dmg\"");
    // The path ends in "latest", without an extension, so the expected name can come only from the
    // header.
    server.setReply ("/files/latest", reply);

    const auto result = download ("/files/latest");

    ASSERT_EQ (result.outcome, Outcome::succeeded) << result.reason;
    EXPECT_EQ (result.file, folder.getChildFile ("Tessary Setup.dmg"));
    // Compared inside EXPECT_TRUE so that a mismatch does not print 300000 bytes.
    EXPECT_TRUE (contentOf (result.file) == body) << "the bytes match";
    EXPECT_EQ (fileNamesIn (folder), juce::StringArray ({ "Tessary Setup.dmg" })) << "no .part is left";
    EXPECT_EQ (lastTotal, 300000);
    EXPECT_DOUBLE_EQ (lastProgress, 1.0);

    // Taken before the second download, which adds requests of its own to the server's list.
    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 2u) << "the probe, then the download";

    for (const auto& request : requests)
    {
        EXPECT_EQ (request.method, "GET");
        EXPECT_NE (std::find (request.headerLines.begin(), request.headerLines.end(), "Accept: */*"),
                   request.headerLines.end());
    }

    // A second download of the same file keeps the first.
    const auto again = download ("/files/latest");
    ASSERT_EQ (again.outcome, Outcome::succeeded) << again.reason;
    EXPECT_EQ (again.file.getFileName(), "Tessary Setup_(1).dmg");
    // The first file is read again after the second download, to show that it was not overwritten.
    EXPECT_TRUE (contentOf (result.file) == body);
}

TEST_F (InstallerTransfer, ABodyWithoutLengthEndsWithTheConnection)
{
    auto reply = bodyReply (patternBody (200000));
    // The end of the connection is then the only sign that the body is complete, and the job has
    // to accept it as success.
    reply.declaredLength = LocalHttpServer::Reply::NO_LENGTH;
    server.setReply ("/Setup.dmg", reply);

    const auto result = download ("/Setup.dmg");

    ASSERT_EQ (result.outcome, Outcome::succeeded) << result.reason;
    EXPECT_EQ (result.file.getSize(), 200000);
    EXPECT_EQ (lastTotal, -1);
    EXPECT_DOUBLE_EQ (lastProgress, -1.0) << "indeterminate";
}

TEST_F (InstallerTransfer, FailuresLeaveNoFile)
{
    auto notFound = bodyReply ("<html>Not Found</html>");
    notFound.status = 404;
    server.setReply ("/missing.dmg", notFound);

    auto truncated = bodyReply (patternBody (50000));
    // 30000 bytes are missing when the connection ends, which must not count as a finished file.
    truncated.declaredLength = 80000;
    server.setReply ("/truncated.dmg", truncated);

    auto serverError = bodyReply ("oops");
    serverError.status = 500;
    server.setReply ("/error.dmg", serverError);

    auto tooLong = bodyReply (patternBody (1000));
    // The opposite case, 990 bytes too many. It is kept out of the loop below because it succeeds
    // and leaves a file, which would break the checks for an empty folder.
    tooLong.declaredLength = 10;
    server.setReply ("/toolong.dmg", tooLong);

    // A length the network library cannot hold: three bytes are no finished download.
    auto unreadableLength = bodyReply ("abc");
    unreadableLength.headersAsGiven = true;
    unreadableLength.headers = { { "Content-Length", "100000000000000000000000" }, { "Connection", "close" } };
    server.setReply ("/unreadable-length.dmg", unreadableLength);

    // The rows share one folder, so the check after each also catches what an earlier row left
    // behind.
    for (const char* path : { "/missing.dmg", "/truncated.dmg", "/error.dmg", "/unreadable-length.dmg" })
    {
        const auto result = download (path);
        EXPECT_EQ (result.outcome, Outcome::failed) << path;
        EXPECT_EQ (result.file, juce::File()) << path;
        EXPECT_TRUE (fileNamesIn (folder).isEmpty()) << path << ": " << fileNamesIn (folder).joinIntoString (", ");
    }

    // More bytes than declared: the client stops at the declared length, which is all it keeps.
    const auto longer = download ("/toolong.dmg");
    ASSERT_EQ (longer.outcome, Outcome::succeeded) << longer.reason;
    EXPECT_EQ (longer.file.getSize(), 10);
}

TEST_F (InstallerTransfer, FollowsRedirectsThatPassTheAddressPolicy)
{
    const auto body = patternBody (4096);
    server.setReply ("/files/Setup-1.0.dmg", bodyReply (body));
    // The probe resolves /latest; the download then follows a relative and an absolute hop.
    server.setReply ("/latest", LocalHttpServer::redirectTo (server.url ("/mirror/Setup.dmg")));
    // Resolved against the address that sent it, so from "/mirror/Setup.dmg" it leads to
    // "/mirror/Setup-1.0.dmg".
    server.setReply ("/mirror/Setup.dmg", LocalHttpServer::redirectTo ("Setup-1.0.dmg"));
    server.setReply ("/mirror/Setup-1.0.dmg", LocalHttpServer::redirectTo (server.url ("/files/Setup-1.0.dmg")));
    // The target of the relative redirect does exist, so the failure expected for
    // "/probe-relative" cannot be blamed on a missing file.
    server.setReply ("/files/Setup.dmg", bodyReply (body));
    server.setReply ("/probe-relative", LocalHttpServer::redirectTo ("/files/Setup.dmg"));
    server.setReply ("/to-plain-http", LocalHttpServer::redirectTo ("http://example.invalid/Setup.dmg"));
    // The probe gets an allowed address here. The one that is refused comes a step later, among
    // the download's own redirects.
    server.setReply ("/start-plain", LocalHttpServer::redirectTo (server.url ("/to-plain-http")));
    server.setReply ("/loop", LocalHttpServer::redirectTo ("/loop"));
    server.setReply ("/start-loop", LocalHttpServer::redirectTo (server.url ("/loop")));

    const auto followed = download ("/latest");
    ASSERT_EQ (followed.outcome, Outcome::succeeded) << followed.reason;
    // The name comes from the address the probe reported. The last hop, "Setup-1.0.dmg", does not
    // change it.
    EXPECT_EQ (followed.file.getFileName(), "Setup.dmg") << "named after the resolved address";
    EXPECT_TRUE (contentOf (followed.file) == body);
    const auto paths = server.getRequests();
    // One probe of "/latest", then "/mirror/Setup.dmg", "/mirror/Setup-1.0.dmg" and
    // "/files/Setup-1.0.dmg". The assertion also guards the index used on the next line.
    ASSERT_EQ (paths.size(), 4u);
    EXPECT_EQ (paths[3].path, "/files/Setup-1.0.dmg");

    // The probe takes "Location" as a complete address: a relative one fails the download.
    const auto before = server.getRequests().size();
    const auto relative = download ("/probe-relative");
    EXPECT_EQ (relative.outcome, Outcome::failed);
    EXPECT_EQ (server.getRequests().size(), before + 1) << "only the probe was sent";

    // A hop to an address the policy refuses is a refusal, not a failure that the browser may
    // retry: it would follow the same hop. Refused by the probe as by the download's own hops.
    server.setReply ("/probe-plain", LocalHttpServer::redirectTo ("http://example.invalid/Setup.dmg"));

    for (const char* path : { "/start-plain", "/probe-plain" })
    {
        const auto plain = download (path);
        EXPECT_EQ (plain.outcome, Outcome::refused) << path;
        // The reason has to name the host that was refused, not the one the download started from.
        EXPECT_TRUE (plain.reason.contains ("example.invalid")) << path << ": " << plain.reason;
    }

    // The list still holds the requests of the earlier downloads, so only the difference counts.
    const auto loopStart = server.getRequests().size();
    const auto loop = download ("/start-loop");
    EXPECT_EQ (loop.outcome, Outcome::failed);
    // One probe of "/start-loop", one first request for "/loop", then one for each redirect
    // allowed: twelve in all with ten redirects.
    EXPECT_EQ (server.getRequests().size(), loopStart + 1 + 1 + InstallerDownload::MAX_REDIRECTS)
        << "the probe, then the first request and ten redirects";

    // Only the file of the first, successful download is there; the refused and failed ones added
    // nothing.
    EXPECT_TRUE (fileNamesIn (folder).size() == 1);
}

// Servers send their headers in any order: a redirect that names its target in its first header is
// followed or refused, and a file that gives its name and length first is named and measured, as
// with those headers in any other place.
TEST_F (InstallerTransfer, TheFirstHeaderOfAnAnswerCountsLikeAnyOther)
{
    // Builds a reply whose headers keep the order given. "Connection" is appended last, so the
    // caller's first header stays first, and the caller has to supply the length as well.
    const auto inOrder =
        [] (int status, std::vector<std::pair<std::string, std::string>> headers, const std::string& body = {})
    {
        LocalHttpServer::Reply reply;
        reply.status = status;
        reply.body = body;
        reply.headersAsGiven = true;
        reply.headers = std::move (headers);
        reply.headers.emplace_back ("Connection", "close");
        return reply;
    };

    const auto body = patternBody (5000);
    server.setReply ("/to-refused",
                     inOrder (302, { { "Location", "http://example.invalid/Setup.dmg" }, { "Content-Length", "0" } }));
    // The probe sees an allowed address, and the refusal has to come from the redirect behind it.
    server.setReply ("/via-hop",
                     inOrder (302, { { "Location", server.url ("/to-refused") }, { "Content-Length", "0" } }));
    server.setReply ("/to-file", inOrder (302, { { "Location", server.url ("/file") }, { "Content-Length", "0" } }));
    server.setReply ("/file", inOrder (200,
                                       { { "Content-Disposition", "attachment; filename=\"Tessary Setup.dmg\"" },
                                         { "Content-Length", std::to_string (body.size()) } },
                                       body));

    struct Row
    {
        const char* path;
        Outcome outcome;
        const char* fileName;
    };

    // The successful row must stay last, because the total and progress checked after the loop are
    // those of the last download.
    const Row rows[] = {
        { "/to-refused", Outcome::refused, "" }, // refused by the probe: the browser is never sent there
        { "/via-hop", Outcome::refused, "" },    // refused at the download's own hop
        { "/to-file", Outcome::succeeded, "Tessary Setup.dmg" },
    };

    for (const auto& row : rows)
    {
        const auto result = download (row.path);
        EXPECT_EQ (result.outcome, row.outcome) << row.path << ": " << result.reason;
        // A refused download has an empty file in its result, whose name is an empty string.
        EXPECT_EQ (result.file.getFileName(), row.fileName) << row.path;
    }

    EXPECT_EQ (lastTotal, 5000) << "the declared length of the file, for the progress bar";
    EXPECT_DOUBLE_EQ (lastProgress, 1.0);
}

// The probe's answer is not used as the file, even when it is a 200 and no redirect, so the same
// path is requested twice.
TEST_F (InstallerTransfer, AProbeAnsweredDirectlyIsFollowedByASecondRequest)
{
    server.setReply ("/Setup.dmg", bodyReply (patternBody (100)));

    ASSERT_EQ (download ("/Setup.dmg").outcome, Outcome::succeeded);

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].path, "/Setup.dmg");
    EXPECT_EQ (requests[1].path, "/Setup.dmg");
}

// The chosen address, the probe's "Location" and a hop of the download are each read as the
// network library reads them: none of them reaches the server on the other loopback address.
TEST_F (InstallerTransfer, AnAddressThatLeadsElsewhereIsNeverRequested)
{
    LocalHttpServer elsewhere (60000, "127.0.0.2");
    ASSERT_GT (elsewhere.getPort(), 0);
    // Should a request get through, it would find a real file here, and the job would succeed
    // where a refusal is expected.
    elsewhere.setReply ("/x", bodyReply ("elsewhere"));

    int index = 0;

    for (const auto& address : hostileAddresses (elsewhere))
    {
        // Gives each address its own three paths on the server, so no reply replaces that of
        // another address.
        const auto n = std::to_string (index++);
        server.setReply ("/probe" + n, LocalHttpServer::redirectTo (address));
        server.setReply ("/start" + n, LocalHttpServer::redirectTo (server.url ("/hop" + n)));
        server.setReply ("/hop" + n, LocalHttpServer::redirectTo (address));

        // The address is met at three points: as the chosen address itself, as the answer to the
        // probe, and one hop later, when the download is already following redirects.
        for (const auto& chosen : { address, server.url ("/probe" + n), server.url ("/start" + n) })
        {
            // Built directly, since download() would put the server's own address in front.
            InstallerDownload job (chosen, folder);
            const auto result = job.run();
            EXPECT_EQ (result.outcome, Outcome::refused) << chosen << " towards " << address << ": " << result.reason;
        }
    }

    EXPECT_EQ (elsewhere.getConnectionCount(), 0u);
    EXPECT_TRUE (elsewhere.getRequests().empty());
    EXPECT_TRUE (fileNamesIn (folder).isEmpty());
}

// A few hundred bytes a second keep above the low-speed limit: the deadline (shortened here) ends
// the transfer, and the part that arrived is no download.
TEST_F (InstallerTransfer, ATrickleEndsAtTheDeadline)
{
    auto trickle = bodyReply (patternBody (100000));
    // Without a length, the end of the data would normally count as completion, so the job has to
    // tell a transfer cut at the deadline from one that is complete.
    trickle.declaredLength = LocalHttpServer::Reply::NO_LENGTH;
    // About 300 bytes a second: the 100000 bytes would need some 333 seconds, far more than the
    // one second allowed below.
    trickle.chunkBytes = 30;
    trickle.chunkDelayMs = 100;
    server.setReply ("/Setup.dmg", trickle);

    const auto result = download ("/Setup.dmg", 1000);

    EXPECT_EQ (result.outcome, Outcome::failed) << result.reason;
    EXPECT_TRUE (fileNamesIn (folder).isEmpty()) << fileNamesIn (folder).joinIntoString (", ");
}

TEST_F (InstallerTransfer, AnAddressOutsideThePolicyIsNeverRequested)
{
    // Plain http to a foreign host, another scheme, an address without a host and an empty one:
    // the policy must refuse each before anything is prepared.
    for (const char* address : { "http://example.invalid/Setup.dmg", "ftp://example.invalid/x", "/relative.dmg", "" })
    {
        InstallerDownload job (address, folder);
        EXPECT_EQ (job.run().outcome, Outcome::refused) << address;
    }

    EXPECT_TRUE (server.getRequests().empty());
    EXPECT_FALSE (folder.exists()) << "not even the folder is made";
}

TEST_F (InstallerTransfer, CancelStopsATransferAndLeavesNothing)
{
    // 1048576 bytes in pieces of 8192 are 128 pieces, and with 20 ms for each the transfer lasts
    // about two and a half seconds. That leaves time to cancel it while it is running.
    auto slow = bodyReply (patternBody (1 << 20));
    slow.chunkBytes = 8192;
    slow.chunkDelayMs = 20;
    server.setReply ("/slow.dmg", slow);

    InstallerDownload job (server.url ("/slow.dmg"), folder);
    // The worker writes this through a reference, so it is declared before the thread and read
    // only after the join.
    InstallerDownload::Result result;
    std::thread worker ([&] { result = job.run(); });

    // Bounds the wait below, so a transfer that never gets going fails the test and does not hang
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

    while (job.getBytesReceived() < 16384 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    // An expectation, not an assertion: the worker must be cancelled and joined on every path.
    EXPECT_GE (job.getBytesReceived(), 16384);
    // Shows that a part file did exist during the transfer, so the empty folder at the end means
    // it was removed.
    EXPECT_TRUE (InstallerDownload::partFileFor (folder.getChildFile ("slow.dmg")).existsAsFile());

    const auto cancelledAt = std::chrono::steady_clock::now();
    job.cancel();
    worker.join();

    // Less than the transfer would need to run out by itself, so the cancel must have interrupted
    // it.
    EXPECT_LT (std::chrono::steady_clock::now() - cancelledAt, std::chrono::seconds (1));
    EXPECT_EQ (result.outcome, Outcome::cancelled);
    EXPECT_TRUE (fileNamesIn (folder).isEmpty());
}

TEST_F (InstallerTransfer, AFileThatAppearsBeforeTheRenameIsNeverReplaced)
{
    const auto body = patternBody (5000);
    server.setReply ("/Setup.dmg", bodyReply (body));

    struct Row
    {
        const char* what;
        int intruders; // how many final names another program takes just before our rename
        const char* expected;
    };

    const Row rows[] = {
        { "the name is taken once", 1, "Setup_(1).dmg" },
        { "the next free name is taken too", 2, "Setup_(2).dmg" },
    };

    for (const auto& row : rows)
    {
        // Gives each row a folder without taken names, or the second would start from the first
        // one's files. On the first pass there is no folder yet, which also counts as deleted.
        ASSERT_TRUE (folder.deleteRecursively());
        InstallerDownload job (server.url ("/Setup.dmg"), folder);
        juce::StringArray taken;

        // Called with the target just before a rename is tried, and again for the next name when
        // that one turns out to be taken.
        job.beforeFinalRename = [&] (const juce::File& target)
        {
            // With two intruders, "Setup.dmg" is taken at the first call and "Setup_(1).dmg" at
            // the second, and the third call leaves "Setup_(2).dmg" free. The check for an
            // existing file keeps the hook from writing to a name twice and counting it twice.
            if (taken.size() < row.intruders && ! target.exists())
            {
                EXPECT_TRUE (target.replaceWithText ("someone else's"));
                taken.add (target.getFileName());
            }
        };

        const auto result = job.run();
        ASSERT_EQ (result.outcome, Outcome::succeeded) << row.what << ": " << result.reason;
        EXPECT_EQ (result.file.getFileName(), row.expected) << row.what;
        EXPECT_TRUE (contentOf (result.file) == body) << row.what;

        // The other program's files must still hold their own text: the rename may not replace
        // them.
        for (const auto& name : taken)
            EXPECT_EQ (folder.getChildFile (name).loadFileAsString(), "someone else's") << row.what << ": " << name;

        // The folder should hold the intruders' files and the download, nothing else. The list is
        // sorted as in fileNamesIn, since the comparison depends on the order.
        auto expectedNames = taken;
        expectedNames.add (row.expected);
        expectedNames.sort (false);
        EXPECT_EQ (fileNamesIn (folder), expectedNames) << row.what << ": no .part is left";
    }
}
