#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBoxResponse.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBoxType.h"

using QMMsgBoxHandler = std::function<void(QMMsgBoxResponse)>;

// The game's one modal message box. Requests are queued and shown one at a time; while one shows, the
// box takes the back key. The scene root calls OnAwake, OnStart and OnUpdate. The box's panel and
// buttons come with its layout; until then a request is answered by Escape only.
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

    void OnAwake();
    void OnStart();
    void OnUpdate();

    static void Show(const std::string& _title, const std::string& _message);
    static void Show(const std::string& _title, const std::string& _message, QMMsgBoxType _type);
    static void Show(const std::string& _title, const std::string& _message, QMMsgBoxType _type,
                     QMMsgBoxHandler _callbackHandle);
    static bool IsShowingDialog();

private:
    void ShowMsgDialog(QMMsgBoxMessage _message);
    void FinishMsgDialog(QMMsgBoxResponse _response);
};
