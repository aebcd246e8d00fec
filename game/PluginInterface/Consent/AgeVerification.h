#pragma once
#include <functional>

// The age the player gave, read into the advert request configuration. Main thread.
class AgeVerification
{
public:
    AgeVerification() = delete;

    static int SelectedAge();
    // Tells every listener when the age changes.
    static void SetSelectedAge(int _age);
    static void AddListenerSelectedAgeChanged(std::function<void()> _listener);
};
