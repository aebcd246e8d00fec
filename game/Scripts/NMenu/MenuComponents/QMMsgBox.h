#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBoxResponse.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBoxType.h"

namespace engine
{
class Button;
class GameObject;
class Text;
} // namespace engine

using QMMsgBoxHandler = std::function<void(QMMsgBoxResponse)>;

// The game's one modal message box. Requests are queued and shown one at a time; while one shows, the
// box takes the back key. The scene root calls OnAwake, OnStart and OnUpdate. The panel is a fixed part
// of the menu scene.
class QMMsgBox : public engine::Behaviour
{
public:
    struct QMMsgBoxMessage
    {
        std::string title;
        std::string message;
        QMMsgBoxType msgType = QMMsgBoxType::Ok;
        QMMsgBoxHandler callBack;
    };

    static inline QMMsgBox* Instance = nullptr;

    ~QMMsgBox() override;

    std::deque<QMMsgBoxMessage> messageBoxQueue;
    std::optional<QMMsgBoxMessage> currentMessage;
    engine::GameObject* panelParent = nullptr;
    engine::GameObject* scaleParent = nullptr;
    engine::Text* titleLabel = nullptr;
    engine::Text* mainTextLabel = nullptr;
    engine::Button* buttonYes = nullptr;
    engine::Button* buttonNo = nullptr;
    engine::Button* buttonOk = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Button* backgroundCloseButton = nullptr;

    void OnAwake();
    void OnStart();
    void OnUpdate();

    static void Show(const std::string& _title, const std::string& _message);
    static void Show(const std::string& _title, const std::string& _message, QMMsgBoxType _type);
    static void Show(const std::string& _title, const std::string& _message, QMMsgBoxType _type,
                     QMMsgBoxHandler _callbackHandle);
    static bool IsShowingDialog();
    static void EscapePressed();

    // The close button and the background: Ok on an OK box, No on a Yes/No box.
    void ButtonCloseOnClick();

    void Reflect(engine::Fields& _fields) override;

private:
    void ShowMsgDialog(QMMsgBoxMessage _message);
    void FinishMsgDialog(QMMsgBoxResponse _response);
    void HidePanel();
};
