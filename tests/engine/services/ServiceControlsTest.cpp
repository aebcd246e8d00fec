/*
 * Checks the text commands that steer the services, each made of a service name, a key and a value
 * handed to ServiceControls::Apply. A table pairs the commands with probes that look for the
 * effect in the service itself, and the set of commands is then compared with the list the
 * controls describe. The other tests pin down the exact error texts for bad input and check that
 * an engine reset clears what the controls and direct calls have set.
 */
#include "ServiceTest.h"

#include <functional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/CloudSaveService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/FormPost.h"
#include "engine/services/NativeUtilsService.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServiceControls.h"

namespace
{
using namespace engine;

// One command and the probe that tells whether it arrived. The probe must be called after Apply;
// it reads either the service's state or the newest entry in its list of calls.
struct Row
{
    const char* service;
    const char* key;
    const char* value;
    std::function<bool()> reached;
};

// Looks at the newest entry only, so it has to run before anything else is logged by the same
// service. An empty list counts as no match.
bool LastCall(const std::vector<std::string>& _calls, const std::string& _expected)
{
    return !_calls.empty() && _calls.back() == _expected;
}

// Adds nothing to the base fixture and only gives these tests a suite name of their own.
class ServiceControlsTest : public ServiceTest
{
};

TEST_F(ServiceControlsTest, EveryControlReachesItsStandIn)
{
    // The rows run in order on the same service instances with no reset between them, so a row
    // sees the effects of those before it. Some probes expect a translated form of the value:
    // "network" is logged as Timeout, "quota" as QuotaExceeded, and the conflict text "other" as
    // its size, 5 bytes.
    const Row rows[] = {
        {"cloud", "signedin", "true", [] { return CloudSaveService::Instance().IsSignedIn(); }},
        {"cloud", "supported", "false", [] { return !CloudSaveService::Instance().IsSupported(); }},
        {"cloud", "conflict", "other",
         [] { return LastCall(CloudSaveService::Instance().Calls(), "Control conflict 5 bytes"); }},
        {"cloud", "failopen", "network",
         [] { return LastCall(CloudSaveService::Instance().Calls(), "Control fail Open Timeout"); }},
        {"cloud", "failread", "quota",
         [] { return LastCall(CloudSaveService::Instance().Calls(), "Control fail Read QuotaExceeded"); }},
        {"cloud", "failcommit", "error",
         [] { return LastCall(CloudSaveService::Instance().Calls(), "Control fail Commit Other"); }},
        {"cloud", "faildelete", "auth",
         [] {
             // The short word "auth" is logged under the full name of the error.
             return LastCall(CloudSaveService::Instance().Calls(),
                             "Control fail Delete AuthenticationFailed");
         }},
        {"cloud", "folder", "/tmp/shared-cloud",
         [] { return CloudSaveService::Instance().Folder() == "/tmp/shared-cloud"; }},
        {"cloud", "latency", "4",
         [] { return LastCall(CloudSaveService::Instance().Calls(), "Control latency 4"); }},
        {"analytics", "dependency", "never",
         [] { return LastCall(AnalyticsService::Instance().Calls(), "Control dependency never"); }},
        {"remoteconfig", "file", "/tmp/remote.json",
         [] { return LastCall(RemoteConfigService::Instance().Calls(), "Control file /tmp/remote.json"); }},
        {"remoteconfig", "fetch", "hang",
         [] { return LastCall(RemoteConfigService::Instance().Calls(), "Control fetch hang"); }},
        {"adverts", "fill", "false",
         [] { return LastCall(AdvertService::Instance().Calls(), "Control fill false"); }},
        {"adverts", "offline", "true",
         [] { return LastCall(AdvertService::Instance().Calls(), "Control offline true"); }},
        {"adverts", "latency", "250",
         [] { return LastCall(AdvertService::Instance().Calls(), "Control latency 250"); }},
        {"adverts", "show", "noreward",
         [] { return LastCall(AdvertService::Instance().Calls(), "Control show noreward"); }},
        {"adverts", "duration", "-1",
         [] { return LastCall(AdvertService::Instance().Calls(), "Control duration -1"); }},
        {"adverts", "close", "",
         [] { return LastCall(AdvertService::Instance().Calls(), "CloseShownAdvert"); }},
        {"consent", "status", "required", [] { return ConsentService::Instance().IsFormRequired(); }},
        {"consent", "privacy", "true", [] { return ConsentService::Instance().PrivacyOptionsRequired(); }},
        {"consent", "dialog", "true",
         [] { return LastCall(ConsentService::Instance().Calls(), "Control dialog true"); }},
        {"consent", "answer", "decline",
         [] { return LastCall(ConsentService::Instance().Calls(), "Control answer decline"); }},
        {"consent", "close", "accept",
         [] { return LastCall(ConsentService::Instance().Calls(), "AnswerForm accept"); }},
        {"native", "thermal", "critical",
         [] { return NativeUtilsService::Instance().CurrentThermalState() == ThermalState::Critical; }},
        {"native", "zones", "/tmp/zones",
         [] { return LastCall(NativeUtilsService::Instance().Calls(), "Control zones /tmp/zones"); }},
        {"native", "version", "1.0.4a",
         [] { return NativeUtilsService::Instance().VersionText() == "1.0.4a"; }},
        {"http", "endpoint", "https://logs.example.invalid/post",
         [] { return FormPost::Instance().Endpoint() == "https://logs.example.invalid/post"; }},
        {"http", "timeout", "1500",
         [] { return LastCall(FormPost::Instance().Calls(), "Control timeout 1500"); }},
    };
    std::set<std::string> described;
    for (const std::string& line : ServiceControls::Describe())
        described.insert(line.substr(0, line.find(' ', line.find(' ') + 1)));
    std::set<std::string> driven;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.service) + " " + row.key);
        std::string error;
        EXPECT_TRUE(ServiceControls::Apply(row.service, row.key, row.value, error)) << error;
        EXPECT_TRUE(row.reached());
        // Built in the same form as the described names, with one space between, or the two sets
        // could not match.
        driven.insert(std::string(row.service) + " " + row.key);
    }
    // A control added to the service controls therefore needs a row in the table above before this
    // test passes again.
    EXPECT_EQ(driven, described) << "every described control is driven here, and only those";
}

TEST_F(ServiceControlsTest, UnknownServicesKeysAndValuesGetAClearError)
{
    struct Case
    {
        const char* service;
        const char* key;
        const char* value;
        const char* error;
    };
    // The cases go from the outside in: an unknown service, an unknown key of a known service,
    // then bad values for known keys. The messages list the accepted names in order, so adding a
    // service, a cloud key or an accepted word means changing the text here. "Obtained" is refused
    // because words are matched by case and the accepted form is "obtained".
    const Case cases[] = {
        {"weather", "rain", "true",
         "unknown service 'weather' (services: cloud, analytics, remoteconfig, adverts, consent, native, "
         "http)"},
        {"cloud", "teleport", "true",
         "unknown key 'teleport' for service cloud (keys: signedin, supported, conflict, failopen, failread, "
         "failcommit, faildelete, folder, latency)"},
        {"cloud", "signedin", "maybe", "service cloud signedin: bad value 'maybe' (expected true|false)"},
        {"cloud", "failopen", "gremlins",
         "service cloud failopen: bad value 'gremlins' (expected "
         "network|quota|error|timeout|auth|internal|badinput|"
         "other)"},
        {"adverts", "latency", "soon", "service adverts latency: bad value 'soon' (expected MS)"},
        {"consent", "status", "Obtained",
         "service consent status: bad value 'Obtained' (expected "
         "obtained|required|notrequired|unknown)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_FALSE(ServiceControls::Apply(c.service, c.key, c.value, error));
        EXPECT_EQ(error, c.error);
    }
    // The refused value "maybe" was meant for this setting, which must be left as it was.
    EXPECT_FALSE(CloudSaveService::Instance().IsSignedIn());
}

TEST_F(ServiceControlsTest, TheEngineResetRestoresEveryStandIn)
{
    std::string error;
    // The next lines move several services away from their starting state, so that a reset which
    // skips one of them is noticed below. The endpoint is only stored; this test posts nothing to
    // it.
    ServiceControls::Apply("cloud", "signedin", "true", error);
    ServiceControls::Apply("consent", "status", "required", error);
    ServiceControls::Apply("http", "endpoint", "http://127.0.0.1:1/", error);
    ServiceControls::Apply("native", "version", "9.9a", error);
    AnalyticsService::Instance().LogEvent("Before");
    // With a latency of ten seconds the load started next is still pending when the reset runs, so
    // the reset is also tried with unfinished work.
    AdvertService::Instance().SetLoadLatency(std::chrono::milliseconds(10000));
    AdvertService::Instance().LoadRewarded("unit");

    Engine::ResetAll();

    EXPECT_FALSE(CloudSaveService::Instance().IsSignedIn());
    EXPECT_FALSE(ConsentService::Instance().IsFormRequired());
    EXPECT_EQ(FormPost::Instance().Endpoint(), "");
    // The text that comes back depends on the build, so the check is only that the set one is
    // gone.
    EXPECT_NE(NativeUtilsService::Instance().VersionText(), "9.9a");
    EXPECT_TRUE(AnalyticsService::Instance().Records().empty());
    // The lists of calls must be emptied as well as the settings, or entries from one test would
    // be counted in the next.
    EXPECT_TRUE(AdvertService::Instance().Calls().empty());
    EXPECT_TRUE(CloudSaveService::Instance().Calls().empty());
}

} // namespace
