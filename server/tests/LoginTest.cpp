/*
 * Logs in through a running server and checks the flag, the user id and the message of the answer,
 * then what the session may read. In these cases 0 enters, 1 is an unknown login, 2 a wrong
 * password, 4 the warning before 5 disables the user, and 3 a user already disabled. 6, 7, 8 and
 * 17 stand for a reset password, an expired one, one about to expire, and settings or dates that
 * cannot be read. The last group calls passwordValidity directly with a fixed day, so its limits
 * do not move with the calendar.
 */
#include "Login.h"
#include "RawCall.h"
#include "TestServer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>

namespace zozsrv::test {
namespace {

using namespace std::chrono;
using Rows = std::vector<std::vector<std::string>>;

// The server's local date moved by `days`, as "yyyy-mm-dd" or "dd/mm/yyyy".
std::string isoDay(int days)
{
    // The shift is made on sys_days, a plain count of days, so it crosses months and years
    // correctly: five days before 3 March is 26 February in a common year.
    const year_month_day date{sys_days(localToday()) + std::chrono::days(days)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string shownDay(int days)
{
    // Cuts the ISO text at its fixed positions: year at 0, month at 5, day at 8.
    const std::string iso = isoDay(days);
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

// The cells of row 0 of a query answer; empty for "vacio".
std::vector<std::string> firstRow(const Answer& answer)
{
    const std::string result = answer.result();
    // An empty vector lets callers use at(), which throws and fails the test when the row they
    // expected is not there.
    if (result == "vacio") return {};
    const nlohmann::json json = nlohmann::json::parse(result);
    return nlohmann::json::parse(json.at("0").get<std::string>()).get<std::vector<std::string>>();
}

class ServerLogin : public testing::Test {
protected:
    // For refused passwords only, as it expects user "0" on each answer. It always logs in as ana,
    // so the test has to add her first.
    std::vector<std::string> flags(const std::string& password, int times)
    {
        std::vector<std::string> answers;
        for (int i = 0; i < times; ++i) {
            const LoginReply reply = client.login("ana", password);
            answers.push_back(reply.flag);
            EXPECT_EQ(reply.user, "0") << "a refusal names no user";
        }
        return answers;
    }

    // Declared before the client, whose initializer reads the host and port: members are built in
    // this order. GoogleTest makes a new fixture for each test, so the counts of wrong passwords
    // start from zero.
    zoztest::TestServer server;
    RawClient client{server.host(), server.port()};
};

TEST_F(ServerLogin, FifthWrongPasswordInARowDisablesTheUser)
{
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    EXPECT_EQ(flags("mala", 5), (std::vector<std::string>{"2", "2", "2", "4", "5"}));
    // Once the user is disabled, the right and the wrong password answer alike, so the reply does
    // not tell which one was typed. The count stays at 5 through both calls.
    EXPECT_EQ(client.login("ana", "Buena-Clave-1").flag, "3");
    EXPECT_EQ(client.login("ana", "mala").flag, "3");
    EXPECT_EQ(server.query("SELECT HABILITADO, INTENTOS FROM usuarios WHERE LOGIN = 'ana'"), (Rows{{"N", "5"}}));
}

TEST_F(ServerLogin, RightPasswordClearsTheCount)
{
    const int id = server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    EXPECT_EQ(flags("mala", 3), (std::vector<std::string>{"2", "2", "2"}));
    const LoginReply in = client.login("ana", "Buena-Clave-1");
    EXPECT_EQ(in.flag, "0");
    EXPECT_EQ(in.user, std::to_string(id));
    EXPECT_EQ(server.query("SELECT INTENTOS FROM usuarios WHERE LOGIN = 'ana'"), (Rows{{"0"}}));
    // Four more refusals give the same series as for a new user. Had the count stayed at 3, the
    // first of them would already be the fourth and answer 4, and the second would disable the
    // user.
    EXPECT_EQ(flags("mala", 4), (std::vector<std::string>{"2", "2", "2", "4"}));
}

struct OutcomeCase {
    std::string label;
    zoztest::UserSpec user;  // login "ana", password "Buena-Clave-1" unless the case says
    std::string arrange;     // SQL run after the user is added
    std::string login;       // typed
    std::string flag;
    // True for more than flag 0: in the cases with 6, 7, 8 and 17 the answer also names the user.
    bool entersAsUser;       // UsuarioConectado is the user's id (else "0")
    // Zero means that no message is expected, so a last day that falls on today cannot be written
    // here. The validity cases further down cover it.
    int messageDay = 0;      // MensajeRespuesta: today + this many days, when not 0
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.label; }

// Overwrites login and password in whatever is passed, so a case spells out only the fields it is
// about, and AnswersTheFlag can rely on the one password.
zoztest::UserSpec ana(zoztest::UserSpec user = {})
{
    user.login = "ana";
    user.password = "Buena-Clave-1";
    return user;
}

class ServerLoginOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(ServerLoginOutcome, AnswersTheFlag)
{
    const OutcomeCase& c = GetParam();
    zoztest::TestServer server;
    const int id = server.addUser(c.user);
    // Runs after the user is added, since some of these statements change that user's own rows.
    if (!c.arrange.empty()) server.exec(c.arrange);
    RawClient client(server.host(), server.port());

    // The password is right in each case, so the flag can come only from the login typed or from
    // the state that was arranged.
    const LoginReply reply = client.login(c.login, "Buena-Clave-1");
    EXPECT_EQ(reply.flag, c.flag);
    EXPECT_EQ(reply.user, c.entersAsUser ? std::to_string(id) : "0");
    EXPECT_EQ(reply.message, c.messageDay ? shownDay(c.messageDay) : "");
}

// The seeded validity is 90 days. A password set 85 days ago has 5 left and gives 8 with the last
// day as message; one set 10 days ago has 80 left and gives 0; one set 100 days ago is past its
// end and gives 7. The login is compared exactly, so blanks and other case make it unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerLoginOutcome,
    testing::Values(
        OutcomeCase{"fresh password", ana(), "", "ana", "0", true},
        OutcomeCase{"unknown login", ana(), "", "nadie", "1", false},
        OutcomeCase{"blank before the login", ana(), "", " ana", "1", false},
        OutcomeCase{"blank after the login", ana(), "", "ana ", "1", false},
        OutcomeCase{"other case", ana(), "", "ANA", "1", false},
        OutcomeCase{"user no longer current", ana(), "UPDATE usuarios SET VIGENTE = 'N' WHERE LOGIN = 'ana'", "ana",
                    "1", false},
        OutcomeCase{"disabled user", ana({.enabled = false}), "", "ana", "3", false},
        OutcomeCase{"password reset", ana({.reset = true}), "", "ana", "6", true},
        OutcomeCase{"reset outranks expiry", ana({.reset = true, .passwordDate = isoDay(-100)}), "", "ana", "6",
                    true},
        OutcomeCase{"expired 100 days ago", ana({.passwordDate = isoDay(-100)}), "", "ana", "7", true},
        OutcomeCase{"expires in 5 days", ana({.passwordDate = isoDay(-85)}), "", "ana", "8", true, 5},
        OutcomeCase{"set 10 days ago", ana({.passwordDate = isoDay(-10)}), "", "ana", "0", true},
        OutcomeCase{"validity days garbled", ana(),
                    "UPDATE codigos SET VALOR = 'noventa' WHERE ID_COD = 'PW_DIAS_VIGENCIA'", "ana", "17", true},
        OutcomeCase{"warning days missing", ana(), "DELETE FROM codigos WHERE ID_COD = 'PW_DIAS_AVISO'", "ana",
                    "17", true},
        OutcomeCase{"password date garbled", ana(), "UPDATE usuarios_clave SET FECHA = 'ayer'", "ana", "17", true}));

TEST(ServerLoginArguments, AreTwoTexts)
{
    zoztest::TestServer server;
    RawClient client(server.host(), server.port());
    // One text too few, two numbers in place of texts, and no arguments at all. They fail as
    // calls, with status 500, and not as logins with a flag.
    for (const char* body : {R"({"_parameters":["admin"]})", R"({"_parameters":[1,2]})", R"({"_parameters":[]})"}) {
        const Answer answer = client.call("LoginUsuario", body);
        EXPECT_EQ(answer.status, 500) << body;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(answer.error().rfind("JSON ", 0), 0u) << answer.body;
    }
}

TEST(ServerLoginSecrets, NeverAnswerOrLogPasswordsOrHashes)
{
    zoztest::TestServer server;
    server.addUser({.login = "lucia.q", .password = "Clave-Unica-7781"});
    RawClient client(server.host(), server.port());
    std::vector<Answer> answers;
    // The right password is also sent under an unknown login, and a wrong one under the known
    // login. Each of these paths handles a password and could leak it into the answer or the log.
    answers.push_back(client.call("LoginUsuario", R"({"_parameters":["lucia.q","Otra-Clave-9921"]})"));
    answers.push_back(client.call("LoginUsuario", R"({"_parameters":["nadie.x","Clave-Unica-7781"]})"));
    answers.push_back(client.call("LoginUsuario", R"({"_parameters":["lucia.q","Clave-Unica-7781"]})"));
    answers.push_back(client.query("Q_Usuario", {{"ID_USUARIO", "2"}}));
    // Shows that the last answer holds a real user record. Finding no secret in an empty answer
    // would prove nothing.
    ASSERT_EQ(firstRow(answers.back()).at(1), "lucia.q");

    const std::string log = server.log();
    for (const std::string& text : {std::string(log), answers[0].body, answers[1].body, answers[2].body,
                                    answers[3].body}) {
        // "argon2" is how an encoded Argon2 hash begins, so it finds any such hash without knowing
        // its value.
        for (const char* secret : {"Clave-Unica-7781", "Otra-Clave-9921", "argon2"})
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
    }
    // Checked on the log alone, because the user record rightly contains the login.
    EXPECT_EQ(log.find("lucia.q"), std::string::npos) << "logins are client values";
    EXPECT_NE(log.find("LoginUsuario respuesta:0"), std::string::npos) << log;
}

// The reads of the login form and the main menu, on the seeded database.
class ServerLoginReads : public testing::Test {
protected:
    zoztest::TestServer server;
    RawClient client{server.host(), server.port()};
};

TEST_F(ServerLoginReads, VersionOfAModuleBeforeAnyLogin)
{
    EXPECT_EQ(firstRow(client.query("Q_Version_Software", {{"ID_COD", "V_SET"}})),
              (std::vector<std::string>{"SV35.03", "SP35.03"}));
    // Blanks around the id are ignored, and two cells come back as for the module above.
    EXPECT_EQ(firstRow(client.query("Q_Version_Software", {{"ID_COD", " V_RRVV "}})).size(), 2u);
    EXPECT_EQ(client.query("Q_Version_Software", {{"ID_COD", "V_OTRO"}}).result(), "vacio");
    EXPECT_EQ(firstRow(client.query("Q_FechaSystem")).size(), 1u);
}

TEST_F(ServerLoginReads, UserRecordOnlyOnceLoggedIn)
{
    // Without a login the answer is "vacio", the same as for a row that does not exist, and not an
    // error.
    EXPECT_EQ(client.query("Q_Usuario", {{"ID_USUARIO", "1"}}).result(), "vacio");
    EXPECT_EQ(client.query("Q_Usuario", {{"SESION_USUARIO", "1"}, {"ID_USUARIO", "1"}}).result(), "vacio")
        << "the session's user is not the client's to say";

    // Flag 6 opens a restricted session: it reads its own record, but not ana's further down,
    // although the user is the administrator.
    ASSERT_EQ(client.login(server.adminLogin(), server.adminPassword()).flag, "6");
    EXPECT_EQ(firstRow(client.query("Q_Usuario", {{"ID_USUARIO", "1"}})),
              (std::vector<std::string>{"Administrador del Sistema", "admin", "Administrador", "del Sistema", "S",
                                        "S", "0", "0", "0", "0", "1", "0", "", "S"}));
    EXPECT_EQ(client.query("Q_Usuario", {{"ID_USUARIO", "0"}}).result(), "vacio");

    const int id = server.addUser({.login = "ana", .password = "Buena-Clave-1", .setProfile = 4});
    EXPECT_EQ(client.query("Q_Usuario", {{"ID_USUARIO", std::to_string(id)}}).result(), "vacio")
        << "another user's row needs right 40, which a restricted session lacks";
    RawClient ana(server.host(), server.port());
    ASSERT_EQ(ana.login("ana", "Buena-Clave-1").flag, "0");
    EXPECT_EQ(ana.query("Q_Usuario", {{"ID_USUARIO", "1"}}).result(), "vacio") << "ana's profile 4 lacks right 40";
    EXPECT_EQ(firstRow(ana.query("Q_Usuario", {{"ID_USUARIO", std::to_string(id)}})).at(1), "ana");

    // Lifts the restriction: the next login of the same client answers 0, and ana's row, refused
    // before, can now be read.
    server.setAdminPasswordFresh();
    ASSERT_EQ(client.login(server.adminLogin(), server.adminPassword()).flag, "0");
    EXPECT_EQ(firstRow(client.query("Q_Usuario", {{"ID_USUARIO", std::to_string(id)}})).at(13), "N");
    // Cell 10 is the profile ana was given through setProfile.
    EXPECT_EQ(firstRow(client.query("Q_Usuario", {{"ID_USUARIO", std::to_string(id)}})).at(10), "4");

    // The client was logged in until here. The failed attempt ends that session instead of leaving
    // the earlier user in place.
    client.login(server.adminLogin(), "mala");
    EXPECT_EQ(client.query("Q_Usuario", {{"ID_USUARIO", "1"}}).result(), "vacio") << "a failed login logs out";
}

TEST_F(ServerLoginReads, AccessProfileInFieldOrder)
{
    const int profile = server.addProfile("SET", "CONSULTA", zoztest::rightsWith({1, 40}));
    ASSERT_EQ(client.login(server.adminLogin(), server.adminPassword()).flag, "6");

    const std::vector<std::string> admin = firstRow(client.query("Q_RecuperaAcceso", {{"ID_ACCESO", "1"}}));
    // Nine leading cells, 0 to 8, and then 49 rights.
    ASSERT_EQ(admin.size(), 58u);
    EXPECT_EQ(admin[0], "1");
    EXPECT_EQ(admin[1], "1");
    EXPECT_EQ(admin[2], "S");
    EXPECT_EQ(admin[6], "01/01/1899 00:00:00");
    EXPECT_EQ(admin[7], "Administrador");
    EXPECT_EQ(admin[8], "SET");
    EXPECT_EQ(std::vector<std::string>(admin.begin() + 9, admin.end()), std::vector<std::string>(49, "S"));

    const std::vector<std::string> other =
        firstRow(client.query("Q_RecuperaAcceso", {{"ID_ACCESO", std::to_string(profile)}}));
    ASSERT_EQ(other.size(), 58u);
    EXPECT_EQ(other[7], "CONSULTA");
    // Right n stands in cell 8 + n: right 1 in 9, right 40 in 48, and right 49 in 57, the last
    // one. Readers of the row depend on this order.
    EXPECT_EQ(other[8 + 1], "S");
    EXPECT_EQ(other[8 + 2], "N");
    EXPECT_EQ(other[8 + 40], "S");
    EXPECT_EQ(other[8 + 49], "N");
    EXPECT_EQ(client.query("Q_RecuperaAcceso", {{"ID_ACCESO", "99"}}).result(), "vacio");
}

// Dates and day counts are texts, so that a case can hold what a number or a date type could not:
// words, blanks, or a day that does not exist.
struct ValidityCase {
    std::string label;
    std::string passwordDate, validityDays, warningDays;
    std::string flag;
    std::string message = "";
};

void PrintTo(const ValidityCase& c, std::ostream* out) { *out << c.label; }

class ServerPasswordValidity : public testing::TestWithParam<ValidityCase> {};

// The last valid day is the password date plus the validity. Set on 20 December with 90 days it is
// 20 March, ten days after the fixed today: within the warning of 10, so 8. One day later leaves
// eleven, so 0. A last day of today still enters with 8, and yesterday gives 7. With a warning of
// 0, one day left gives no warning. Whatever cannot be read as a date or as a count of days gives
// 17.
TEST_P(ServerPasswordValidity, JudgesTheDays)
{
    const ValidityCase& c = GetParam();
    const LoginAnswer answer =
        passwordValidity(c.passwordDate, c.validityDays, c.warningDays, 2026y / March / 10);
    EXPECT_EQ(answer.flag, c.flag);
    EXPECT_EQ(answer.message, c.message);
}

// Today is 10/03/2026; 90 days before it is 10/12/2025.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerPasswordValidity,
    testing::Values(ValidityCase{"last valid day is today", "2025-12-10", "90", "10", "8", "10/03/2026"},
                    ValidityCase{"last valid day was yesterday", "2025-12-09", "90", "10", "7"},
                    ValidityCase{"ten days left", "2025-12-20", "90", "10", "8", "20/03/2026"},
                    ValidityCase{"eleven days left", "2025-12-21", "90", "10", "0"},
                    ValidityCase{"stamp with time", "2025-12-20 17:45:03", "90", "10", "8", "20/03/2026"},
                    ValidityCase{"blank-padded days", "2026-03-01", " 90 ", "10 ", "0"},
                    ValidityCase{"no warning days", "2025-12-11", "90", "0", "0"},
                    ValidityCase{"date as shown, not stored", "10/12/2025", "90", "10", "17"},
                    ValidityCase{"impossible date", "2026-02-30", "90", "10", "17"},
                    ValidityCase{"no date", "", "90", "10", "17"},
                    ValidityCase{"days in words", "2026-03-01", "noventa", "10", "17"},
                    ValidityCase{"negative days", "2026-03-01", "90", "-1", "17"},
                    ValidityCase{"no days", "2026-03-01", "", "10", "17"}));

}  // namespace
}  // namespace zozsrv::test
