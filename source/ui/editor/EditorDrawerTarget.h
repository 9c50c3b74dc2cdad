#pragma once

/**
    What the bottom menu needs of the main editor: its right-hand drawers, and to open or close
    one. The main editor implements it; the menu finds it among its parents.
*/
class EditorDrawerTarget
{
public:
    /** The right-hand drawers. */
    enum class Drawer
    {
        about,
        colour,
        audioSettings,
        generalSettings,
        optimizationData
    };

    EditorDrawerTarget() = default;
    EditorDrawerTarget (const EditorDrawerTarget&) = default;
    EditorDrawerTarget& operator= (const EditorDrawerTarget&) = default;
    virtual ~EditorDrawerTarget() = default;

    /** Closes the drawer when it is shown, else opens it (which closes the others). */
    virtual void toggleDrawer (Drawer drawer) = 0;
};
