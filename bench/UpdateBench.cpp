// The update dialog: painting it at 450 x 480 (notes open, software rendering, children and its
// frosted card included), and the installer download from a local server: 64 MB through the whole
// transfer (probe, request, exclusive ".part" file, rename), as the dialog's one-shot job runs it.
// The job keeps its progress in atomics and posts nothing while it transfers, so the message
// thread stays idle.

#include "services/InstallerDownload.h"
#include "services/OneShotJobs.h"
#include "services/UpdateDialog.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <juce_events/juce_events.h>

// The local test server is not a header-only double: it is compiled into this program.
#include "support/LocalHttpServer.cpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr size_t BODY_BYTES = 64u << 20;

/** A busy picture for the card to blur. */
class Backdrop : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::darkblue, 0.0f, 0.0f, juce::Colours::crimson,
                                                 static_cast<float> (getWidth()), static_cast<float> (getHeight()),
                                                 false));
        g.fillAll();
    }
};

void BM_PaintUpdateDialog (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    AppLookAndFeelBase::ScopedDefault lookAndFeel;

    VersionCheckService::VersionInfo info;
    info.currentVersion = "1.0.0";
    info.releaseDate = "2025-03-01";
    info.releaseNotes = "Faster meters\nA new crossfeed curve\nFixes for the preset browser";
    info.downloadUrlMacX86 = "https://brelmont.com/Setup.dmg";

    Backdrop backdrop;
    backdrop.setSize (600, 600);
    UpdateDialog dialog (info, true, { "x86_64", {}, {} }, juce::File::getSpecialLocation (juce::File::tempDirectory));
    backdrop.addAndMakeVisible (dialog);
    dialog.setBounds (24, 40, 450, 480);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50); // the frosted capture

    juce::Image image (juce::Image::ARGB, dialog.getWidth(), dialog.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        dialog.paintEntireComponent (g, true);
    }

    state.counters["blurred"] = dialog.getFrostedCard().hasBackground() ? 1.0 : 0.0;
}

void BM_Download64MB (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    TessaryTest::LocalHttpServer server (600000);
    TessaryTest::LocalHttpServer::Reply reply;
    auto body = std::make_shared<std::string> (BODY_BYTES, '\0');

    for (size_t i = 0; i < body->size(); ++i)
        (*body)[i] = static_cast<char> (i * 31 + i / 4093);

    reply.sharedBody = body;
    reply.headers.emplace_back ("Content-Disposition", "attachment; filename=Setup.dmg");
    server.setReply ("/Setup.dmg", reply);

    const auto folder = juce::File::createTempFile ("tessary-download-bench");
    (void) folder.createDirectory();
    bool allSucceeded = true;

    for (auto _ : state)
    {
        InstallerDownload download (server.url ("/Setup.dmg"), folder);
        InstallerDownload::Result result;
        auto job = OneShotJobs::getInstance().launch ([&] { result = download.run(); });
        job.waitUntilFinished (-1);

        allSucceeded = allSucceeded && result.outcome == InstallerDownload::Outcome::succeeded
                       && result.file.getSize() == static_cast<juce::int64> (BODY_BYTES);
        result.file.deleteFile();
    }

    (void) folder.deleteRecursively();
    state.SetBytesProcessed (static_cast<int64_t> (state.iterations()) * static_cast<int64_t> (BODY_BYTES));
    state.counters["ok"] = allSucceeded ? 1.0 : 0.0;
}
} // namespace

BENCHMARK (BM_PaintUpdateDialog)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Download64MB)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
