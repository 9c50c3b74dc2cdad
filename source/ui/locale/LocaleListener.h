#pragma once

/** Implemented by everything that shows texts from the locale tables.

    Register with LocaleManager::addLocaleListener when constructed and unregister in the
    destructor; the manager calls localeChanged() on the message thread after a language has
    been loaded, with the new texts already in place.
*/
class LocaleListener
{
public:
    /** Does nothing; in particular it does not unregister the listener. */
    virtual ~LocaleListener() = default;

    /** Called on the message thread after every successful load; re-read texts and repaint. */
    virtual void localeChanged() = 0;
};
