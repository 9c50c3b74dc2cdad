#pragma once

#include "services/SystemOpener.h"

#include <mutex>
#include <vector>

namespace TessaryTest
{
/** An opener that starts nothing: it records every call (what was asked, and whether the real
    opener's checks would have let it through) and installs itself for its lifetime. */
class RecordingOpener : public SystemOpener
{
public:
    enum class Kind
    {
        address,
        folder,
        fileInFolder
    };

    struct Call
    {
        Kind kind;
        juce::String target; ///< the address text or the full path
        bool accepted;       ///< what the real opener's checks said
    };

    RecordingOpener()
        : installation (*this)
    {
    }

    bool openAddress (const juce::URL& address) override
    {
        return record (Kind::address, address.toString (true), isOpenableAddress (address));
    }

    bool openFolder (const juce::File& folder) override
    {
        return record (Kind::folder, folder.getFullPathName(), isOpenableFolder (folder));
    }

    bool openFileInFolder (const juce::File& file, const juce::File& folder) override
    {
        return record (Kind::fileInFolder, file.getFullPathName(), isOpenableFileInFolder (file, folder));
    }

    std::vector<Call> getCalls() const
    {
        const std::lock_guard<std::mutex> guard (mutex);
        return calls;
    }

    /** The calls' targets, in order. */
    juce::StringArray getTargets() const
    {
        juce::StringArray targets;

        for (const auto& call : getCalls())
            targets.add (call.target);

        return targets;
    }

    /** When false the fake answers every call with false, whatever its checks say. */
    bool succeed = true;

private:
    bool record (Kind kind, const juce::String& target, bool accepted)
    {
        const std::lock_guard<std::mutex> guard (mutex);
        calls.push_back ({ kind, target, accepted });
        return succeed && accepted;
    }

    mutable std::mutex mutex;
    std::vector<Call> calls;
    ScopedOverride installation;
};
} // namespace TessaryTest
