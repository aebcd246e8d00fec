#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "game/PluginInterface/Saving/QMSaveBase.h"

// Every persisted value of the run, by key (byte order), each key bound to exactly one value object.
// The registry owns the objects; they live until the engine is reset.
class QMSaveRegistry
{
public:
    QMSaveRegistry() = delete;

    // The value object of the key, made by _make when the key is not bound yet. A key bound as another
    // value class throws std::logic_error naming both classes.
    template <class T, class Make> static T& Bind(const std::string& _key, Make&& _make)
    {
        if (QMSaveBase* existing = Find(_key))
        {
            if (typeid(*existing) != typeid(T))
                throw std::logic_error(ClashMessage(_key, typeid(*existing), typeid(T)));
            return static_cast<T&>(*existing);
        }
        std::unique_ptr<T> made = _make();
        T& bound = *made;
        Add(std::move(made));
        return bound;
    }

    // Null when the key was not bound in this run.
    static QMSaveBase* Find(const std::string& _key);
    static std::vector<QMSaveBase*> All();
    static void InvalidateAll();

    // Raised with the key after every write, deletion and cloud change of a value.
    static engine::Event<const std::string&> onKeyChanged;

    // The class name the clash message uses ("QMSaveInt", "QMSaveEnum<TutorialStep>").
    static std::string ClassName(const std::type_info& _type);
    static std::string ClashMessage(const std::string& _key, const std::type_info& _registered,
                                    const std::type_info& _requested);

    // Drops every value object (engine reset).
    static void Reset();

private:
    static void Add(std::unique_ptr<QMSaveBase> _value);
};
