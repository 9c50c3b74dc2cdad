#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/** The limiter preset folder tree and the list of limiter preset categories. */
class PresetDirectoryManager
{
public:
    /** The limiter tree: its root, both halves and one folder per limiter group in each half. */
    struct PresetDirectoryStructure
    {
        /** One folder per limiter group, in the fixed order of the group keys. */
        struct GroupDirs
        {
            juce::File fullState, veskPass1L1, veskPass1L2, simpleL1, simpleL2, standardL1, standardL2, enhancedL1,
                enhancedL2, globalColumn, multibandColumn, softColumn, softLegacy, softMvp2, safetyColumn,
                meterContainer, driveReduction, adaptIn;

            /** The 18 folders in the order of getGroupKeys(). */
            std::array<const juce::File*, 18> all() const noexcept;
        };

        /** The factory half's group folders. */
        struct FactoryDirs : GroupDirs
        {
        };

        /** The user half's group folders. */
        struct UserDirs : GroupDirs
        {
        };

        PresetDirectoryStructure();

        /** The user folder of a limiter group (FULL_STATE's for anything that is no limiter group). */
        juce::File getDirectoryForGroup (const juce::String& groupId) const;

        /** Creates the limiter tree with 17 group folders in each half (not SOFT_COLUMN). */
        void ensureDirectoriesExist() const;

        juce::File root;
        juce::File factoryRoot;
        juce::File userRoot;
        FactoryDirs factoryDirs;
        UserDirs userDirs;

    private:
        JUCE_DECLARE_NON_COPYABLE (PresetDirectoryStructure)
    };

    /** The one limiter tree of the process, computed on first use. */
    static PresetDirectoryStructure& getInstance();

    /** The 17 limiter categories the browser lists (the group keys without SOFT_COLUMN). */
    static std::vector<juce::String> getAllCategories();

    /** The 18 limiter group keys in their fixed folder order. */
    static const std::array<const char*, 18>& getGroupKeys() noexcept;

private:
    PresetDirectoryManager() = delete;
};
