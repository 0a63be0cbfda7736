// The rules of the nineteen distribution pages: entries in, record or exact messages out.

#include "engine/deviatechoice.h"
#include "engine/formatresult.h"
#include "engine/inputkinds.h"
#include "platform/numconv.h"
#include "projectedits/distributionpages.h"
#include "projectedits/readingstext.h"
#include "support/gtest_qt.h"
#include "texts/messagetable.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Fixture for every test below. It only resets the message table, because each expected refusal is
// compared as the exact built-in English text. Tests that install another language through
// MessageTable().Fill call UseBuiltInMessages again before they return.
class DistributionPages : public ::testing::Test {
protected:
    void SetUp() override { UseBuiltInMessages(); }
};

// One row of the page table: the page number passed to CheckPage, a lambda that sets only the
// entries the row needs on a default TPageEntries, the status expected, the text expected of the
// last message, and an optional check on the returned record.
struct TCase {
    const char* name;
    int page;
    std::function<void(TPageEntries&)> fill;
    TPageStatus status;
    QString message; // the last message, empty for none
    // Empty by default. The loop calls it only when a row supplies one, and it runs whatever the
    // status, so a check on a refused row sees the record CheckPage returned.
    std::function<void(const TParameter&)> check = {};
};

// The leading space makes a typed text plus this suffix read as one sentence, as in "abc is not a
// Real number". Used alone, it is the whole message for an entry left empty, where the quoted text
// is nothing.
const QString kNotReal = QStringLiteral(" is not a Real number");

} // namespace

// Each row fills a fresh page, runs CheckPage with an empty curve, and compares the status, the
// last message and, where given, the record. Rows on the same page show which value each rule
// turns on.
TEST_F(DistributionPages, TableOfPages) {
    const TCase cases[] = {
        {"normal", 1,
         [](auto& e) {
             // A decimal comma is accepted: Valor comes back as "10.5", with the comma turned into
             // a point.
             e.Edit1_Normal = "10,5";
             e.Edit2_Normal = "0.2";
         },
         TPageStatus::Accepted, "",
         [](const TParameter& r) {
             EXPECT_EQ(r.Valor, "10.5");
             EXPECT_EQ(r.Par_a, "0.2");
             // With the degrees-of-freedom box unticked, the record still carries Grados "100000",
             // and both UseDf and UsePooled stay false.
             EXPECT_EQ(r.Grados, "100000");
             EXPECT_FALSE(r.UseDf);
             EXPECT_FALSE(r.UsePooled);
         }},
        {"normal mean abc", 1,
         [](auto& e) {
             e.Edit1_Normal = "abc";
             e.Edit2_Normal = "1";
         },
         TPageStatus::Rejected, "abc" + kNotReal},
        {"normal nan", 1,
         [](auto& e) {
             // Neither NaN nor infinity counts as a real number, whichever entry holds it.
             e.Edit1_Normal = "nan";
             e.Edit2_Normal = "1";
         },
         TPageStatus::Rejected, "nan" + kNotReal},
        {"normal inf sd", 1,
         [](auto& e) {
             e.Edit1_Normal = "1";
             e.Edit2_Normal = "inf";
         },
         TPageStatus::Rejected, "inf" + kNotReal},
        {"normal hex", 1,
         [](auto& e) {
             // Hexadecimal notation is refused too, and the message quotes the text as typed.
             e.Edit1_Normal = "0x10";
             e.Edit2_Normal = "1";
         },
         TPageStatus::Rejected, "0x10" + kNotReal},
        {"normal empty sd", 1, [](auto& e) { e.Edit1_Normal = "1"; }, TPageStatus::Incomplete, ""},
        {"normal certificate", 1,
         [](auto& e) {
             // With the certificate box ticked, the deviation comes from the expanded uncertainty
             // and its factor. Here 0.2 with k = 2 gives Par_a "0.1", although Edit2_Normal was
             // never typed.
             e.Edit1_Normal = "5";
             e.CheckBoxUseReport = true;
             e.Edit3_Normal = "0.2";
             e.Edit4_Normal = "2";
         },
         TPageStatus::Accepted, "", [](const TParameter& r) { EXPECT_EQ(r.Par_a, "0.1"); }},
        {"normal certificate k 0", 1,
         [](auto& e) {
             e.Edit1_Normal = "5";
             e.Edit2_Normal = "9";
             e.CheckBoxUseReport = true;
             e.Edit3_Normal = "0.2";
             // A factor of 0 gives Incomplete rather than Rejected, and the message adds " > 0" to
             // the not-real text. The "9" typed in Edit2_Normal does not rescue the page.
             e.Edit4_Normal = "0";
         },
         TPageStatus::Incomplete, "0" + kNotReal + " > 0"},
        {"normal df", 1,
         [](auto& e) {
             e.Edit1_Normal = "5";
             e.Edit2_Normal = "1";
             // One chained assignment ticks both boxes. The reliability entry stays empty, so the
             // record's "73" is a value the page works out itself.
             e.CheckBoxNdf = e.CheckBoxNReliability = true;
             e.EditNdf = "7";
         },
         TPageStatus::Accepted, "",
         [](const TParameter& r) {
             EXPECT_TRUE(r.UseDf);
             EXPECT_EQ(r.Grados, "7");
             EXPECT_EQ(r.Reliability, "73"); // computed when the entry was never left
         }},
        {"normal df 0", 1,
         [](auto& e) {
             e.Edit1_Normal = "5";
             e.Edit2_Normal = "1";
             e.CheckBoxNdf = true;
             // Zero degrees of freedom is refused with the integer > 0 message, not the not-real
             // one.
             e.EditNdf = "0";
         },
         TPageStatus::Rejected, "Degrees of freedom must be integer > 0"},
        {"normal pooled", 1,
         [](auto& e) {
             e.Edit1_Normal = "5";
             e.CheckBoxNPooled = true;
             // The pooled deviation replaces the plain one. Its comma is cleaned to "0.3", its
             // degrees of freedom are stored beside it, and Par_a stays empty because Edit2_Normal
             // was never filled.
             e.EditNSpooled = "0,3";
             e.EditNdfPooled = "12";
         },
         TPageStatus::Accepted, "",
         [](const TParameter& r) {
             EXPECT_TRUE(r.UsePooled);
             EXPECT_EQ(r.S_pooled, "0.3");
             EXPECT_EQ(r.df_pooled, "12");
             EXPECT_EQ(r.Par_a, "");
         }},
        {"normal pooled without deviation", 1,
         [](auto& e) {
             e.Edit1_Normal = "5";
             e.CheckBoxNPooled = true;
             // The pooled deviation is left empty, so the message is kNotReal alone, quoting empty
             // text.
             e.EditNdfPooled = "12";
         },
         TPageStatus::Rejected, kNotReal},
        {"normal pooled df 0", 1,
         [](auto& e) {
             e.Edit1_Normal = "5";
             e.CheckBoxNPooled = true;
             e.EditNSpooled = "1";
             // A fractional pooled count such as 0.5 is refused as not an integer above zero.
             e.EditNdfPooled = "0.5";
         },
         TPageStatus::Rejected, "Degrees of freedom must be integer > 0"},
        {"rectangular", 2,
         [](auto& e) {
             e.Edit1_Rectangular = "1";
             e.Edit2_Rectangular = "2";
             e.CheckBoxRdf = true;
             e.EditRDf = "10";
             // A reliability typed by hand is stored exactly as typed, next to the degrees of
             // freedom.
             e.EditRReliability = "78";
         },
         TPageStatus::Accepted, "",
         [](const TParameter& r) {
             EXPECT_EQ(r.Par_a, "2");
             EXPECT_TRUE(r.UseDf);
             EXPECT_EQ(r.Grados, "10");
             EXPECT_EQ(r.Reliability, "78");
         }},
        {"rectangular df 0", 2,
         [](auto& e) {
             e.Edit1_Rectangular = "1";
             e.Edit2_Rectangular = "2";
             e.CheckBoxRdf = true;
             // The rectangular page applies the same degrees-of-freedom rule and message as the
             // normal page.
             e.EditRDf = "0";
         },
         TPageStatus::Rejected, "Degrees of freedom must be integer > 0"},
        {"triangular", 3,
         [](auto& e) {
             e.Edit1_Triangular = "5";
             // A half-width of zero is accepted; the next row shows that a negative one is
             // refused.
             e.Edit2_Triangular = "0";
         },
         TPageStatus::Accepted, ""},
        {"triangular negative", 3,
         [](auto& e) {
             e.Edit1_Triangular = "5";
             e.Edit2_Triangular = "-1";
         },
         TPageStatus::Rejected, "half-width of the interval < 0 !!!"},
        {"constant", 4, [](auto& e) { e.Edit1_Constante = " 3 "; }, TPageStatus::Accepted, "",
         [](const TParameter& r) { EXPECT_EQ(r.Valor, " 3 "); }},
        {"gamma comma", 5,
         [](auto& e) {
             // Gamma also cleans the comma, storing the shape in Valor and the scale in Par_a.
             e.Edit1_Gamma = "1,5";
             e.Edit2_Gamma = "2";
         },
         TPageStatus::Accepted, "",
         [](const TParameter& r) {
             EXPECT_EQ(r.Valor, "1.5");
             EXPECT_EQ(r.Par_a, "2");
         }},
        {"gamma shape 0", 5,
         [](auto& e) {
             // Shape and scale each have their own message, so the text tells which entry broke
             // the rule.
             e.Edit1_Gamma = "0";
             e.Edit2_Gamma = "2";
         },
         TPageStatus::Rejected, "Error of parameters. Shape must be real > 0"},
        {"gamma scale 0", 5,
         [](auto& e) {
             e.Edit1_Gamma = "2";
             e.Edit2_Gamma = "0";
         },
         TPageStatus::Rejected, "Error of parameters. Scale must be real > 0"},
        {"gamma scale empty", 5, [](auto& e) { e.Edit1_Gamma = "2"; }, TPageStatus::Rejected,
         kNotReal},
        {"exponential 0", 6, [](auto& e) { e.Edit1_Exp = "0"; }, TPageStatus::Rejected,
         "Mean < 0 !!!"},
        {"beta", 7,
         [](auto& e) {
             // A negative b on the beta page gets that page's own wording.
             e.Edit1_Beta = "2";
             e.Edit2_Beta = "-1";
         },
         TPageStatus::Rejected, "a and b must be real numbers"},
        {"student defaults", 8, [](auto& e) { e.Edit1_Student = "5"; }, TPageStatus::Accepted, "",
         [](const TParameter& r) {
             // Only the degrees of freedom are typed. The record gets them in Par_a, with Valor
             // "0" and Par_b "1" for the two entries left empty.
             EXPECT_EQ(r.Par_a, "5");
             EXPECT_EQ(r.Valor, "0");
             EXPECT_EQ(r.Par_b, "1");
         }},
        {"student 5.5", 8, [](auto& e) { e.Edit1_Student = "5.5"; }, TPageStatus::Rejected,
         "5.5 is not an Integer"},
        {"student 0", 8, [](auto& e) { e.Edit1_Student = "0"; }, TPageStatus::Rejected,
         "Degrees of freedom must be integer > 0"},
        {"poisson negative", 9, [](auto& e) { e.Edit1_Poisson = "-1"; }, TPageStatus::Rejected,
         "Mean < 0 !!!"},
        {"poisson 0", 9, [](auto& e) { e.Edit1_Poisson = "0"; }, TPageStatus::Accepted, ""},
        {"binomial p 1.5", 10,
         [](auto& e) {
             // A p above 1 and an n below zero share one combined parameter message.
             e.Edit1_Binomial = "10";
             e.Edit2_Binomial = "1.5";
         },
         TPageStatus::Rejected,
         "Error of parameters. n must be real > 0 and p must take values between 0 and 1"},
        {"binomial n -1", 10,
         [](auto& e) {
             e.Edit1_Binomial = "-1";
             e.Edit2_Binomial = "0.5";
         },
         TPageStatus::Rejected,
         "Error of parameters. n must be real > 0 and p must take values between 0 and 1"},
        {"binomial n 2.5", 10,
         [](auto& e) {
             // A fractional n gets the integer message instead, even with p = 1.
             e.Edit1_Binomial = "2.5";
             e.Edit2_Binomial = "1";
         },
         TPageStatus::Rejected, "2.5 is not an Integer"},
        {"negbinomial p 1", 11,
         [](auto& e) {
             // A p of exactly 1 is refused on the negative binomial page, with the binomial
             // wording.
             e.Edit1_NegBinomial = "2";
             e.Edit2_NegBinomial = "1";
         },
         TPageStatus::Rejected,
         "Error of parameters. n must be real > 0 and p must take values between 0 and 1"},
        {"negbinomial endless", 11,
         [](auto& e) {
             // An n of 1e9 is refused with the same parameter message, even though p = 0.5 is in
             // range.
             e.Edit1_NegBinomial = "1e9";
             e.Edit2_NegBinomial = "0.5";
         },
         TPageStatus::Rejected,
         "Error of parameters. n must be real > 0 and p must take values between 0 and 1"},
        {"von mises empty mean", 12, [](auto& e) { e.Edit2_VonMises = "9.99"; },
         TPageStatus::Accepted, "", [](const TParameter& r) { EXPECT_EQ(r.Valor, "0"); }},
        {"von mises k 10", 12,
         [](auto& e) {
             // k = 10 is refused while 9.99 in the row above is accepted, so the upper bound is
             // exclusive. That row also shows an empty mean stored as "0".
             e.Edit1_VonMises = "1";
             e.Edit2_VonMises = "10";
         },
         TPageStatus::Rejected,
         "Error of parameters. k must be real and take values between 0 and 10"},
        {"cauchy", 13,
         [](auto& e) {
             // A bad second entry is quoted just as a bad first one is.
             e.Edit1_Cauchy = "0";
             e.Edit2_Cauchy = "x";
         },
         TPageStatus::Rejected, "x" + kNotReal},
        {"weibull both 0", 14,
         [](auto& e) {
             // With both entries zero, the last message is the scale's. With only the shape zero,
             // in the next row, it is the shape's.
             e.Edit1_Weibull = "0";
             e.Edit2_Weibull = "0";
         },
         TPageStatus::Rejected, "Error of parameters. Scale must be real > 0"},
        {"weibull shape 0", 14,
         [](auto& e) {
             e.Edit1_Weibull = "0";
             e.Edit2_Weibull = "1";
         },
         TPageStatus::Rejected, "Error of parameters. Shape must be real > 0"},
        {"chi-square 0", 15, [](auto& e) { e.Edit1_XiCuadrado = "0"; }, TPageStatus::Rejected,
         "Degrees of freedom must be integer > 0"},
        {"lognormal form", 16,
         [](auto& e) {
             // RadioButton_LN false stores Par_b "1", so the form choice is part of the record.
             e.Edit1_LogNormal = "1";
             e.Edit2_LogNormal = "0.5";
             e.RadioButton_LN = false;
         },
         TPageStatus::Accepted, "", [](const TParameter& r) { EXPECT_EQ(r.Par_b, "1"); }},
        {"lognormal text", 16,
         [](auto& e) {
             // The log-normal page reports refusals in its own Spanish texts, not the shared
             // English ones.
             e.Edit1_LogNormal = "a";
             e.Edit2_LogNormal = "1";
         },
         TPageStatus::Rejected, "a no es un número real"},
        {"lognormal 0", 16,
         [](auto& e) {
             // A zero first value breaks the page's rule that both values be above zero.
             e.Edit1_LogNormal = "0";
             e.Edit2_LogNormal = "1";
         },
         TPageStatus::Rejected, "Media y Desvío deben ser reales > 0"},
        {"regression without curve", 18, [](auto&) {}, TPageStatus::Rejected,
         "There is no connected curve"},
        {"u-shaped", 19,
         [](auto& e) {
             e.Edit1_U = "1";
             e.Edit2_U = "0.5";
         },
         TPageStatus::Accepted, ""},
        {"no distribution", 0, [](auto&) {}, TPageStatus::Incomplete, ""},
        // A width is a magnitude: a negative one is refused on every page that takes one.
        {"normal negative sd", 1,
         [](auto& e) {
             // The comma is cleaned first, and the value -0.1 is then refused as a negative
             // standard deviation.
             e.Edit1_Normal = "1";
             e.Edit2_Normal = "-0,1";
         },
         TPageStatus::Rejected, "Standard Deviation < 0 !!!"},
        {"normal negative certificate", 1,
         [](auto& e) {
             e.Edit1_Normal = "1";
             e.CheckBoxUseReport = true;
             // A negative expanded uncertainty gets the same standard-deviation message, not one
             // about the certificate.
             e.Edit3_Normal = "-0.2";
             e.Edit4_Normal = "2";
         },
         TPageStatus::Rejected, "Standard Deviation < 0 !!!"},
        {"normal negative pooled", 1,
         [](auto& e) {
             e.Edit1_Normal = "1";
             e.CheckBoxNPooled = true;
             // The pooled deviation obeys the same sign rule.
             e.EditNSpooled = "-0.3";
             e.EditNdfPooled = "12";
         },
         TPageStatus::Rejected, "Standard Deviation < 0 !!!"},
        {"rectangular negative", 2,
         [](auto& e) {
             e.Edit1_Rectangular = "1";
             // The rectangular, triangular and U-shaped pages share the half-width message.
             e.Edit2_Rectangular = "-2";
         },
         TPageStatus::Rejected, "half-width of the interval < 0 !!!"},
        {"rectangular zero", 2,
         [](auto& e) {
             e.Edit1_Rectangular = "1";
             e.Edit2_Rectangular = "0";
         },
         TPageStatus::Accepted, ""},
        {"student negative scale", 8,
         [](auto& e) {
             e.Edit1_Student = "5";
             // A negative third entry on the Student page gets the standard-deviation message.
             e.Edit3_student = "-1";
         },
         TPageStatus::Rejected, "Standard Deviation < 0 !!!"},
        {"u-shaped negative", 19,
         [](auto& e) {
             e.Edit1_U = "1";
             e.Edit2_U = "-0.5";
         },
         TPageStatus::Rejected, "half-width of the interval < 0 !!!"},
        {"u-shaped centre text", 19,
         [](auto& e) {
             // With both entries bad, the last message quotes the centre, not the half-width.
             e.Edit1_U = "c";
             e.Edit2_U = "-0.5";
         },
         TPageStatus::Rejected, "c" + kNotReal},
    };
    // Every row starts from default entries and a current record named x. Its Descripcion must
    // survive into any accepted record, so fields the page does not own are carried over from the
    // current record.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPageEntries entries;
        c.fill(entries);
        TParameter current;
        current.Nombre = "x";
        current.Descripcion = "kept";
        // An empty TCurveStatistics is what makes the regression row fail with "There is no
        // connected curve".
        const TPageResult result = CheckPage(c.page, entries, current, TCurveStatistics{});
        EXPECT_EQ(static_cast<int>(result.status), static_cast<int>(c.status));
        // Only the last message is compared, so a row that raises several is judged by the final
        // one.
        EXPECT_EQ(result.messages.empty() ? QString() : result.messages.back().text, c.message);
        // An accepted record is stamped with the page number as Distribucion and marked as
        // initialised.
        if (result.status == TPageStatus::Accepted) {
            EXPECT_EQ(result.record.Distribucion, c.page);
            EXPECT_TRUE(result.record.Inicializado);
            EXPECT_EQ(result.record.Descripcion, "kept");
        }
        // Record checks run for accepted and refused rows alike.
        if (c.check) c.check(result.record);
    }
}

// Degrees of freedom that are no whole number are refused by both pages alike, with one
// message naming the option and the entry it is about; an empty entry means none.
TEST_F(DistributionPages, DegreesOfFreedomAreWholeNumbersOnBothPages) {
    // A row holds the page (1 normal, 2 rectangular), the degrees-of-freedom text typed, the
    // single message expected, and the Grados expected on acceptance.
    struct TDfCase {
        int page;
        const char* typed;
        const char* message; // empty: accepted
        // nullptr marks a row whose empty entry means no degrees of freedom: UseDf must come back
        // false even though the box is ticked.
        const char* stored;  // Grados when accepted with degrees of freedom
    };
    // "12,5" is quoted as '12.5', so the comma is cleaned before the message is built. A whole
    // number of eleven digits is refused as well.
    const TDfCase cases[] = {
        {1, "12.5", "Use degrees of freedom: \'12.5\' is not an Integer", ""},
        {2, "12.5", "Use degrees of freedom: \'12.5\' is not an Integer", ""},
        {1, "12,5", "Use degrees of freedom: \'12.5\' is not an Integer", ""},
        {1, "abc", "Use degrees of freedom: \'abc\' is not an Integer", ""},
        {2, "abc", "Use degrees of freedom: \'abc\' is not an Integer", ""},
        {1, "99999999999", "Use degrees of freedom: \'99999999999\' is not an Integer", ""},
        {1, "18", "", "18"},
        {2, "18", "", "18"},
        {1, "", "", nullptr},
        {2, "", "", nullptr},
        // The reliability beside them is a whole number too.
        {1, "18", "Use reliability: '83.5' is not an Integer", ""},
        {2, "18", "Use reliability: '83.5' is not an Integer", ""},
    };
    for (const TDfCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.typed);
        TPageEntries e;
        // Page 1 is DistCode::Normal and every other row is page 2. Each ternary yields the
        // matching entry of one page, and the assignment goes through it.
        const bool normal = c.page == DistCode::Normal;
        (normal ? e.Edit1_Normal : e.Edit1_Rectangular) = "5";
        (normal ? e.Edit2_Normal : e.Edit2_Rectangular) = "1";
        (normal ? e.CheckBoxNdf : e.CheckBoxRdf) = true;
        (normal ? e.CheckBoxNReliability : e.CheckBoxRReliability) = true;
        (normal ? e.EditNdf : e.EditRDf) = c.typed;
        // Reliability rows are told apart by their expected message. Only they type 83.5 into the
        // reliability entry; all other rows leave it empty.
        const bool badReliability = QString(c.message).startsWith("Use reliability");
        if (badReliability) (normal ? e.EditNReliability : e.EditRReliability) = "83.5";
        TParameter current;
        // Grados "3" in the current record lets the refusal branch check that the record's degrees
        // of freedom are left as they were.
        current.Grados = "3";
        const TPageResult result = CheckPage(c.page, e, current, TCurveStatistics{});
        // A non-empty expected message means refusal with exactly one message. That message points
        // at the reliability entry or at the degrees-of-freedom entry.
        if (*c.message) {
            EXPECT_EQ(int(result.status), int(TPageStatus::Rejected));
            ASSERT_EQ(result.messages.size(), size_t(1));
            EXPECT_EQ(result.messages[0].text, c.message);
            if (badReliability)
                EXPECT_EQ(result.messages[0].entry, normal ? &TPageEntries::EditNReliability
                                                           : &TPageEntries::EditRReliability);
            else
                EXPECT_EQ(result.messages[0].entry,
                          normal ? &TPageEntries::EditNdf : &TPageEntries::EditRDf);
            EXPECT_EQ(result.record.Grados, "3");
            continue;
        }
        EXPECT_EQ(int(result.status), int(TPageStatus::Accepted));
        EXPECT_TRUE(result.messages.empty());
        // UseDf follows whether a count was typed, not whether the box is ticked.
        EXPECT_EQ(result.record.UseDf, c.stored != nullptr);
        if (c.stored) EXPECT_EQ(result.record.Grados, c.stored);
    }
}

// A refusal about one entry names it, so the window can put the keyboard there.
TEST_F(DistributionPages, RefusalsNameTheirEntry) {
    // TPageEntry values compare equal to pointers to TPageEntries members, so each message carries
    // the field it is about.
    const std::pair<std::function<void(TPageEntries&)>, TPageEntry> cases[] = {
        {[](TPageEntries& e) {
             e.Edit1_Normal = "abc";
             e.Edit2_Normal = "1";
         },
         &TPageEntries::Edit1_Normal},
        {[](TPageEntries& e) {
             // A negative deviation names Edit2_Normal, the entry that holds it, not the mean.
             e.Edit1_Normal = "1";
             e.Edit2_Normal = "-1";
         },
         &TPageEntries::Edit2_Normal},
        {[](TPageEntries& e) {
             e.Edit1_Normal = "1";
             e.CheckBoxNPooled = true;
             // With pooling on, a bad pooled deviation names EditNSpooled rather than a plain
             // entry.
             e.EditNSpooled = "x";
             e.EditNdfPooled = "3";
         },
         &TPageEntries::EditNSpooled},
    };
    for (const auto& [fill, entry] : cases) {
        TPageEntries e;
        fill(e);
        // All three rows are normal pages with a default current record and an empty curve.
        const TPageResult result = CheckPage(DistCode::Normal, e, TParameter{}, TCurveStatistics{});
        ASSERT_FALSE(result.messages.empty());
        EXPECT_EQ(result.messages.back().entry, entry);
    }
    // A rule over two entries names the one that breaks it.
    const std::tuple<int, std::function<void(TPageEntries&)>, TPageEntry> pairs[] = {
        {DistCode::Gamma,
         [](TPageEntries& e) {
             // A zero scale on the gamma page names the scale entry, not the shape.
             e.Edit1_Gamma = "2";
             e.Edit2_Gamma = "0";
         },
         &TPageEntries::Edit2_Gamma},
        {DistCode::Binomial,
         [](TPageEntries& e) {
             e.Edit1_Binomial = "10";
             e.Edit2_Binomial = "-0.5";
         },
         &TPageEntries::Edit2_Binomial},
        {DistCode::Normal,
         [](TPageEntries& e) {
             // A certificate with k = 0 names the factor entry, not the expanded uncertainty.
             e.Edit1_Normal = "1";
             e.CheckBoxUseReport = true;
             e.Edit3_Normal = "0.2";
             e.Edit4_Normal = "0";
         },
         &TPageEntries::Edit4_Normal},
    };
    // Each row carries its own page, which is passed straight to CheckPage.
    for (const auto& [page, fill, entry] : pairs) {
        TPageEntries e;
        fill(e);
        const TPageResult result = CheckPage(page, e, TParameter{}, TCurveStatistics{});
        ASSERT_FALSE(result.messages.empty());
        EXPECT_EQ(result.messages.back().entry, entry) << page;
    }
    // Outside both tables, zero Student degrees of freedom names Edit1_Student.
    TPageEntries e;
    e.Edit1_Student = "0";
    EXPECT_EQ(
        CheckPage(DistCode::Student, e, TParameter{}, TCurveStatistics{}).messages.back().entry,
        &TPageEntries::Edit1_Student);
}

// CheckPage takes the entries by reference and rewrites them. The Exponencial entry's comma
// becomes a point, while the Gamma entry holding "2,5" stays as typed.
TEST_F(DistributionPages, CleaningTouchesOnlyThePageApplied) {
    TPageEntries e;
    e.Edit1_Exp = "1,5";
    e.Edit1_Gamma = "2,5";
    // The empty braces give a default current record and an empty curve.
    EXPECT_EQ(CheckPage(DistCode::Exponencial, e, {}, {}).status, TPageStatus::Accepted);
    EXPECT_EQ(e.Edit1_Exp, "1.5");
    EXPECT_EQ(e.Edit1_Gamma, "2,5");
}

// The certificate also writes back to the page: 0,2 over k = 2 replaces "old" in Edit2_Normal with
// "0.1".
TEST_F(DistributionPages, CertificateWritesTheDeviationEntry) {
    TPageEntries e;
    e.CheckBoxUseReport = true;
    e.Edit3_Normal = "0,2";
    e.Edit4_Normal = "2";
    e.Edit2_Normal = "old";
    CheckPage(DistCode::Normal, e, {}, {});
    EXPECT_EQ(e.Edit2_Normal, "0.1");
    // With an unreadable factor, the deviation entry is emptied rather than left at 0.1, and the
    // one message quotes the factor.
    e.Edit4_Normal = "k";
    const TPageResult r = CheckPage(DistCode::Normal, e, {}, {});
    EXPECT_EQ(e.Edit2_Normal, "");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "k" + kNotReal);
}

// The regression page takes its values from the curve statistics, not from any entry.
TEST_F(DistributionPages, RegressionFromTheCurve) {
    TCurveStatistics curve;
    curve.connected = true;
    curve.CurveB0 = 0.25;
    curve.CurveB0StdDev = 0.01;
    curve.CurveResidualSd = 0.5;
    TPageEntries e;
    // With the default radio choice, Valor is CurveB0 (0.25), Par_a is its deviation (0.01) and
    // Par_b is the tag "B0".
    TPageResult r = CheckPage(DistCode::Regresion, e, {}, curve);
    EXPECT_EQ(r.record.Valor, "0.25");
    EXPECT_EQ(r.record.Par_a, "0.01");
    EXPECT_EQ(r.record.Par_b, "B0");
    // Ureg switches to a value of zero whose spread is the residual deviation 0.5.
    e.RegressionRadio = TRegressionChoice::Ureg;
    r = CheckPage(DistCode::Regresion, e, {}, curve);
    EXPECT_EQ(r.record.Valor, "0");
    EXPECT_EQ(r.record.Par_a, "0.5");
    EXPECT_EQ(r.record.Par_b, "Ureg");
}

namespace {
// Builds a page holding only the readings text and the RadioButton7 choice. True gives Par_b
// "Student t" and false gives "Normal".
TPageEntries Readings(const QString& text, bool student) {
    TPageEntries e;
    e.MemoValues = text;
    e.RadioButton7 = student;
    return e;
}
} // namespace

TEST_F(DistributionPages, ExperimentalReadings) {
    // Worked case: readings 10.1, 10.3 and 10.2 have mean 10.2 and 3 - 1 = 2 degrees of freedom.
    // The sample deviation is sqrt((0.01 + 0.01 + 0)/2) = 0.1, and the deviation of the mean is
    // 0.1/sqrt(3) = 0.0577350269.
    const QString text = "Directa\r\n10.1\r\n10.3\r\n10.2";
    TPageEntries student = Readings(text, true);
    TPageResult r = CheckPage(DistCode::Experimental, student, {}, {});
    ASSERT_EQ(r.status, TPageStatus::Accepted);
    EXPECT_EQ(r.record.Valor, "10.2");
    EXPECT_EQ(r.record.Grados, "2");
    // The readings text is stored verbatim, header line and CRLF endings included.
    EXPECT_EQ(r.record.Lecturas, text);
    EXPECT_EQ(r.record.Par_b, "Student t");
    EXPECT_NEAR(StrToFloat(r.record.Par_a), 0.0577350269, 1e-9);
    EXPECT_NEAR(r.record.stddev, 0.0577350269, 1e-9);

    TPageEntries normal = Readings(text, false);
    r = CheckPage(DistCode::Experimental, normal, {}, {});
    // With the normal choice, Par_a is the same deviation times t/1.96, where t is the Student
    // factor for 2 degrees of freedom at 0.05. stddev keeps the plain value.
    const double t = StudentCoverageFactor(2.0f, 0.05f);
    EXPECT_EQ(r.record.Par_b, "Normal");
    EXPECT_NEAR(StrToFloat(r.record.Par_a), 0.0577350269 * t / 1.96, 1e-9);
    EXPECT_NEAR(r.record.stddev, 0.0577350269, 1e-9);

    // Tab-separated rows under an SXXS header, read in reading mode 2, with the zero-value box
    // ticked.
    TPageEntries zero = Readings("SXXS\r\n1\t10\t12\t3\r\n1\t10\t12\t5", true);
    zero.ReadingModeRadio = 2;
    zero.CheckBoxValorCero = true;
    r = CheckPage(DistCode::Experimental, zero, {}, {});
    // The zero box forces Valor to "0" and is kept as ForzarCero, next to the mode in ModeExp.
    EXPECT_EQ(r.record.Valor, "0");
    EXPECT_TRUE(r.record.ForzarCero);
    EXPECT_EQ(r.record.ModeExp, 2);
}

TEST_F(DistributionPages, ExperimentalRefusals) {
    const QString noValues =
        "Values have not been entered therefore probability distribution will no be assigned";
    const struct {
        QString memo;
        bool pooled;
        QString pooledS, pooledDf;
        QString message;
        // Rows default to the direct mode. In the memos, & marks an empty cell, and only the first
        // line holding one is named, counted from the line after the header: "10.1, &, 10.2" gives
        // #2.
        int mode = ReadingMode::Directa;
    } cases[] = {
        {"", false, "", "", noValues},
        {"Directa", false, "", "", noValues},
        // An empty cell names its row, in every mode.
        {"Directa\r\n10.1\r\n&\r\n10.2", false, "", "", noValues + " (#2)"},
        {"SX\r\n1\t2\r\n1\t3\r\n1\t&\r\n&\t4", false, "", "", noValues + " (#3)", ReadingMode::SX},
        {"SX\r\n1\t2\r\n1\t3", false, "", "", // not the chosen mode (direct)
         "The readings were entered in the mode \"SX\", but the mode \"Directa\" is chosen: "
         "readings are evaluated only in the mode they were entered in."},
        {"Directa\r\n1.7e308\r\n-1.7e308", false, "", "",
         "The readings of T cannot be used: their value or uncertainty overflows the range of "
         "real numbers."},
        // Values the run could not add to one another.
        {"Directa\r\n1e308\r\n1e308", false, "", "",
         "The readings of T cannot be used: their value or uncertainty overflows the range of "
         "real numbers."},
        {"Directa\r\n-9e307\r\n-9e307\r\n-9e307", false, "", "",
         "The readings of T cannot be used: their value or uncertainty overflows the range of "
         "real numbers."},
        {"Directa\r\n10.1", false, "", "", "Degrees of freedom must be integer > 0"},
        {"Directa\r\n10,1\r\n10.2", false, "", "", "'10,1' is not a valid floating point value"},
        {"Directa\r\n1\r\n2", true, "", "3", noValues},
        {"Directa\r\n1\r\n2", true, "x", "3", "x no es un número real"},
        {"Directa\r\n1\r\n2", true, "1", "0", "Degrees of freedom must be integer > 0"},
        {"Directa\r\n1\r\n2", true, "-1", "3", "Standard Deviation < 0 !!!"},
        // Only a fault of the overflow kind is said of the quantity; the others keep their text.
        {"X/S\r\n0\t1\r\n1\t2", false, "", "", "Floating point division by zero", ReadingMode::XS},
        {"X/S\r\n1e-300\t1e300\r\n1\t2", false, "", "",
         "The readings of T cannot be used: their value or uncertainty overflows the range of "
         "real numbers.",
         ReadingMode::XS},
    };
    // Each row uses Student readings, the row's mode and pooled entries, and a current record
    // named T whose Valor is "old".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memo.toStdString());
        TPageEntries e = Readings(c.memo, true);
        e.ReadingModeRadio = c.mode;
        e.CheckBoxPooled = c.pooled;
        e.Edit_pooled = c.pooledS;
        e.Edit_df_pooled = c.pooledDf;
        TParameter current;
        current.Nombre = "T";
        current.Valor = "old";
        // The name T appears in the overflow refusals, the only ones that speak of the quantity.
        const TPageResult r = CheckPage(DistCode::Experimental, e, current, {});
        EXPECT_EQ(r.status, TPageStatus::Rejected);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text, c.message);
        // A refusal returns the current record unchanged, so Valor is still "old".
        EXPECT_EQ(r.record.Valor, "old");
    }
}

// Under another language the empty-reading refusal is that language's text and the row's
// number, with no English words added.
TEST_F(DistributionPages, EmptyReadingRefusalIsInTheLanguageInForce) {
    // A language whose every caption is its own index in guillemets, so any text taken from it is
    // easy to tell from English.
    TCaptionList other;
    for (int i = 0; i < kCaptionCount; ++i)
        other.Append(CaptionKey(i), QStringLiteral("«%1»").arg(i));
    // Fill installs the table for the whole program, which is why the test restores the built-in
    // one at its end.
    MessageTable().Fill(other);
    // The empty cell is the fourth value line after the header, hence (#4).
    TPageEntries e = Readings("Directa\r\n1\r\n2\r\n3\r\n&", true);
    const TPageResult r = CheckPage(DistCode::Experimental, e, {}, {});
    ASSERT_EQ(r.messages.size(), 1u);
    // The refusal is the installed slot's text followed only by the row number.
    EXPECT_EQ(r.messages[0].text, Msg(kSlotNoValues) + " (#4)");
    EXPECT_TRUE(Msg(kSlotNoValues).startsWith(u'«'));
    UseBuiltInMessages();
}

// The window's page names the modes by the captions of the language in force, trimmed (an empty
// one by its tag); a page filled from a record names them by their tags.
TEST_F(DistributionPages, ReadingModesAreNamedByTheCaptionsInForce) {
    // A partial list: the first caption has spaces around it that must be trimmed away before it
    // is quoted.
    TCaptionList other;
    other.Append("cap19", "  Directe ");
    other.Append("cap39", "Indirecte");
    other.Complete();
    const struct {
        bool byCaption;
        const TCaptionList& captions;
        QString entered, chosen;
    } cases[] = {
        {true, other, "Indirecte SX", "Directe"},
        {false, other, "SX", "Directa"},
        {true, TCaptionList::BuiltIn(), "Indirect SX", "Direct"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered.toStdString());
        // Each row installs its own caption list, then checks the same SX readings against the
        // default direct mode.
        MessageTable().Fill(c.captions);
        TPageEntries e = Readings("SX\r\n1\t2\r\n1\t3", true);
        // ModesByCaption chooses between the captions in force and the bare tags SX and Directa.
        e.ModesByCaption = c.byCaption;
        const TPageResult r = CheckPage(DistCode::Experimental, e, {}, {});
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text, "The readings were entered in the mode \"" + c.entered +
                                          "\", but the mode \"" + c.chosen +
                                          "\" is chosen: readings are evaluated only in the "
                                          "mode they were entered in.");
    }
    // A caption the language leaves blank: the tag.
    TCaptionList blank;
    // A caption of a single space trims to nothing, so the chosen mode falls back to its tag.
    blank.Append("cap19", " ");
    blank.Complete();
    MessageTable().Fill(blank);
    TPageEntries e = Readings("SX\r\n1\t2\r\n1\t3", true);
    e.ModesByCaption = true;
    EXPECT_TRUE(CheckPage(DistCode::Experimental, e, {}, {})
                    .messages.at(0)
                    .text.contains("but the mode \"Directa\" is chosen"));
    UseBuiltInMessages();
}

// Every page that can pool says the same when the pooled deviation's degrees of freedom are
// missing, whatever else is empty.
TEST_F(DistributionPages, PooledDeviationWithoutItsDegreesOfFreedom) {
    // The single message expected, whichever entry is empty and whichever page pools.
    const QString missing = "the degrees of freedom of the pooled standard deviation are missing; "
                            "enter them on the page of this quantity";
    const struct {
        int page;
        QString s, df;
    } cases[] = {
        {DistCode::Normal, "0.1", ""},
        {DistCode::Normal, "", " "},
        {DistCode::Experimental, "0.1", ""},
        {DistCode::Experimental, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The same entries serve both pages: valid readings for the experimental page and a value
        // for the normal page.
        TPageEntries e = Readings("Directa\r\n1\r\n2", true);
        e.Edit1_Normal = "1";
        // Chained assignments tick both pooled boxes and copy the row's texts into both pages'
        // pooled fields.
        e.CheckBoxNPooled = e.CheckBoxPooled = true;
        e.EditNSpooled = e.Edit_pooled = c.s;
        e.EditNdfPooled = e.Edit_df_pooled = c.df;
        TParameter current;
        current.Valor = "old";
        // Two rows also leave the deviation empty, yet the missing degrees of freedom is still the
        // message. A df of one space counts as missing.
        const TPageResult r = CheckPage(c.page, e, current, {});
        EXPECT_EQ(r.status, TPageStatus::Rejected);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].kind, TMessageKind::Error);
        EXPECT_EQ(r.messages[0].text, missing);
        EXPECT_EQ(r.record.Valor, "old");
    }
}

// A huge name or mode tag is quoted, so the refusal stays short.
TEST_F(DistributionPages, ExperimentalRefusalsQuoteHugeNames) {
    // Ten million characters; the quote keeps the first 80 and states the full length.
    const QString huge = QString(10000000, u'z');
    const QString quoted = QString(80, u'z') + QString::fromUtf8("… (10000000 characters)");
    TParameter named;
    named.Nombre = huge;
    const struct {
        QString memo;
        TParameter current;
        QString message;
    } cases[] = {
        {"Directa\r\n1.7e308\r\n-1.7e308", named,
         "The readings of " + quoted +
             " cannot be used: their value or uncertainty overflows the range of real numbers."},
        {huge + "\r\n1\r\n2", {},
         "The readings were entered in the mode \"" + quoted +
             "\", but the mode \"Directa\" is chosen: readings are evaluated only in the mode "
             "they were entered in."},
    };
    // One row quotes the quantity's name in the overflow refusal; the other quotes the unknown
    // mode tag on the first line of the readings.
    for (const auto& c : cases) {
        TPageEntries e = Readings(c.memo, true);
        const TPageResult r = CheckPage(DistCode::Experimental, e, c.current, {});
        EXPECT_EQ(r.status, TPageStatus::Rejected);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text, c.message);
        // However long the name or tag, the refusal stays under 250 characters.
        EXPECT_LT(r.messages[0].text.size(), 250);
    }
}

TEST_F(DistributionPages, FillPageFromRecord) {
    TParameter r;
    r.Distribucion = DistCode::Normal;
    r.Valor = "5";
    r.Par_a = "1";
    r.UseDf = true;
    r.Grados = "7";
    r.Reliability = "73";
    TPageEntries e;
    e.Edit3_Normal = "stale";
    // Filling empties entries the record does not set, such as the stale Edit3_Normal. It ticks
    // both boxes because UseDf is set, copies Grados into EditNdf, and returns true for this
    // record.
    EXPECT_TRUE(FillPageFromRecord(r, e));
    EXPECT_EQ(e.Edit1_Normal, "5");
    EXPECT_EQ(e.Edit3_Normal, "");
    EXPECT_TRUE(e.CheckBoxNdf && e.CheckBoxNReliability);
    EXPECT_EQ(e.EditNdf, "7");

    r = TParameter{};
    r.Distribucion = DistCode::Experimental;
    r.Grados = "2";
    r.Lecturas = "SX\r\n1\t2";
    r.Par_b = "Student t";
    r.ModeExp = 1;
    // For this readings record the call returns false. The count shown is Grados + 1 = 3, Par_b
    // "Student t" selects RadioButton7, and ModeExp becomes the mode radio.
    EXPECT_FALSE(FillPageFromRecord(r, e));
    EXPECT_EQ(e.SpinEdit2, 3);
    EXPECT_TRUE(e.RadioButton7);
    EXPECT_EQ(e.ReadingModeRadio, 1);

    e.CheckBoxUseReport = true;
    // ClearEdits empties the texts, resets the count to 10 and unticks the degrees box.
    ClearEdits(e);
    EXPECT_EQ(e.Edit1_Normal, "");
    EXPECT_TRUE(e.CheckBoxUseReport); // the certificate box stays as the user left it
    EXPECT_EQ(e.SpinEdit2, 10);
    EXPECT_FALSE(e.CheckBoxNdf);
    EXPECT_EQ(e.ReadingModeRadio, 1); // radio choices stay
}

// A kind is its home and its page: one without the other would be a kind the user can choose
// but not draw, or one a file can hold but no page can show.
TEST_F(DistributionPages, EveryInputKindHasItsPageAndNoOther) {
    // Every code from -1 to 30 is checked: a page exists exactly where the role is Input.
    for (int code = -1; code <= 30; ++code)
        EXPECT_EQ(HasPage(code), RoleOf(code) == TQuantityRole::Input) << code;
    EXPECT_EQ(RoleOf(DistCode::Intermedio), TQuantityRole::Intermediate);
    EXPECT_EQ(RoleOf(DistCode::Resultado), TQuantityRole::Output);
    EXPECT_EQ(RoleOf(DistCode::None), TQuantityRole::Undefined);
}

TEST_F(DistributionPages, DeviateChoiceSurvivesALanguageChange) {
    // Stored choices are English texts that map to deviate kinds.
    EXPECT_EQ(DeviateKindOfChoice("Normal"), TDeviateKind::Normal);
    EXPECT_EQ(DeviateKindOfChoice("Student t"), TDeviateKind::StudentT);
    // A language whose slot 0 reads otherwise still takes the stored English choice as normal.
    TCaptionList other;
    other.Append("cap61", "Gaussiana");
    other.Append("cap115", "t de Student");
    other.Complete();
    // The installed language renames both choices, yet the stored English text must still map.
    MessageTable().Fill(other);
    EXPECT_EQ(DeviateKindOfChoice("Normal"), TDeviateKind::Normal);
    EXPECT_EQ(DeviateKindOfChoice("Gaussiana"), TDeviateKind::Normal);
    EXPECT_EQ(DeviateKindOfChoice("t de Student"), TDeviateKind::StudentT);
    UseBuiltInMessages();
    // Back in English, the text of the language met before is still the normal choice.
    EXPECT_EQ(DeviateKindOfChoice("Gaussiana"), TDeviateKind::Normal);
    // The Student choice also still maps once English is back.
    EXPECT_EQ(DeviateKindOfChoice("Student t"), TDeviateKind::StudentT);
}

// What a run, a save or a close must ask about: the page as it stands against the page its
// quantity's record shows. Only what an apply would store counts.
TEST_F(DistributionPages, PageDiffersFromRecord) {
    // Three records to show: a normal one with degrees of freedom, a readings one with two direct
    // values, and a log-normal one.
    TParameter normal;
    normal.Distribucion = DistCode::Normal;
    normal.Inicializado = true;
    normal.Valor = "10";
    normal.Par_a = "0.2";
    normal.UseDf = true;
    normal.Grados = "7";
    normal.Reliability = "73";
    TParameter readings;
    readings.Distribucion = DistCode::Experimental;
    readings.Inicializado = true;
    readings.Grados = "1";
    readings.Lecturas = "Directa\r\n10.1\r\n10.3";
    readings.Par_b = "Student t";
    TParameter logNormal;
    logNormal.Distribucion = DistCode::LogNormal;
    logNormal.Inicializado = true;
    logNormal.Valor = "1";
    logNormal.Par_a = "0.1";
    logNormal.Par_b = "1";
    const TParameter fresh; // a new input: not initialised, page 0

    // The page as the window shows a record: emptied, then filled from it.
    const auto shown = [](const TParameter& r) {
        TPageEntries e;
        e.RadioButton7 = true; // a choice left by an input shown before
        e.ModesByCaption = true;
        ClearEdits(e);
        e.ModesByCaption = true; // the window reads it with the page
        // Filling comes last, so the page holds what the record shows on top of the emptied page.
        FillPageFromRecord(r, e);
        return e;
    };
    // Each row names a record, the page chosen, an edit made after showing it, and whether the
    // page should now differ.
    struct TRow {
        const char* name;
        const TParameter& record;
        int page;
        std::function<void(TPageEntries&)> edit;
        bool differs;
    };
    // Retyping the same text, switching kinds with nothing typed, LF instead of CRLF, and a change
    // of the readings count alone are not differences. Pages None and Resultado never differ,
    // whatever is typed.
    const TRow rows[] = {
        {"normal as shown", normal, DistCode::Normal, [](auto&) {}, false},
        {"normal mean typed", normal, DistCode::Normal, [](auto& e) { e.Edit1_Normal = "20"; },
         true},
        {"normal same text again", normal, DistCode::Normal, [](auto& e) { e.Edit1_Normal = "10"; },
         false},
        {"normal degrees unticked", normal, DistCode::Normal,
         [](auto& e) { e.CheckBoxNdf = false; }, true},
        {"normal certificate ticked", normal, DistCode::Normal,
         [](auto& e) { e.CheckBoxUseReport = true; }, true},
        {"another kind chosen, nothing typed", normal, DistCode::Rectangular,
         [](auto& e) { ClearEdits(e); }, false},
        {"another kind chosen and typed", normal, DistCode::Rectangular,
         [](auto& e) {
             ClearEdits(e);
             e.Edit1_Rectangular = "3";
         },
         true},
        {"new input, kind chosen", fresh, DistCode::Gamma, [](auto&) {}, false},
        {"new input, entry typed", fresh, DistCode::Gamma, [](auto& e) { e.Edit2_Gamma = "2"; },
         true},
        {"readings as shown, lines ended by LF", readings, DistCode::Experimental,
         [](auto& e) { e.MemoValues.replace("\r\n", "\n"); }, false},
        {"readings count only", readings, DistCode::Experimental, [](auto& e) { e.SpinEdit2 = 5; },
         false},
        {"readings changed", readings, DistCode::Experimental,
         [](auto& e) { e.MemoValues += "\r\n10.5"; }, true},
        {"readings mode changed", readings, DistCode::Experimental,
         [](auto& e) { e.ReadingModeRadio = 2; }, true},
        {"simulation distribution changed", readings, DistCode::Experimental,
         [](auto& e) { e.RadioButton7 = false; }, true},
        {"log-normal form changed", logNormal, DistCode::LogNormal,
         [](auto& e) { e.RadioButton_LN = true; }, true},
        {"no distribution page", fresh, DistCode::None, [](auto& e) { e.Edit1_Normal = "5"; },
         false},
        {"result page", fresh, DistCode::Resultado, [](auto& e) { e.Edit1_Normal = "5"; }, false},
    };
    for (const TRow& row : rows) {
        TPageEntries e = shown(row.record);
        row.edit(e);
        // The row name is printed on failure, since the rows share one loop.
        EXPECT_EQ(PageDiffersFromRecord(row.page, e, row.record), row.differs) << row.name;
    }
}
