#pragma once

// What the consent service last said about the player's region: consent rules apply (a form is
// required). Read into the advert request configuration. Main thread.
class GDPRConsent
{
public:
    GDPRConsent() = delete;

    static inline bool IsInEU = false;
};
