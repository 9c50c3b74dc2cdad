#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/graphs/GraphKind.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class HorizontalButton;

/** One graph of the panel: a card with a title row (title, LOCK, OPEN, remove) above the
    graph's container. It reports what the user does through its callbacks. */
class GraphTile : public RoundedPanelBase, public Theme::ThemeRefreshable
{
public:
    GraphTile (GraphKind kind, const juce::String& title, std::unique_ptr<juce::Component> content);
    ~GraphTile() override;

    std::function<void()> onOpen;
    std::function<void()> onRemove;
    std::function<void (bool)> onLockChanged;
    std::function<void()> onDragStarted;
    std::function<void (juce::Point<int>)> onDragMoved;
    std::function<void (juce::Point<int>)> onDragEnded;

    const GraphKind kind;
    juce::Label titleLabel;
    std::unique_ptr<HorizontalButton> lockButton, openButton, removeButton;
    std::unique_ptr<juce::Component> content;
    bool locked = false;
    bool titlePressed = false;
    bool dragging = false;

    /** Takes the lock state: the LOCK button (no notification), the cursor, a repaint. */
    void setLocked (bool shouldBeLocked);

    /** The smallest size at which the content shows: in a smaller tile only the title row
        shows, and the content is hidden rather than cut. */
    void setContentMinimum (juce::Point<int> minimumSize);
    juce::Point<int> getContentMinimum() const noexcept { return contentMinimum; }

    /** Clears all six callbacks. */
    void clearCallbacks();

    /** The title and the button texts and tooltips in the current language. */
    void refreshTexts (const juce::String& title);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void resized() override;
    void paintContent (juce::Graphics& g) override;
    /** The lock's outline runs into the corners of the content. */
    bool contentReachesBorrowers() const override { return locked; }
    void refreshThemeColours() override;

    /** Pixels the pointer must move, rounded, before a press on the title drags. */
    static constexpr int DRAG_THRESHOLD_PX = 4;

private:
    juce::Point<int> contentMinimum;

    bool isInTitleBand (int y) const noexcept;
    juce::Point<int> toParent (const juce::MouseEvent& e);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphTile)
};
