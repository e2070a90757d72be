// What every format must do, shown through the exports on a simulated recording.

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/formats.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"
#include "support/truth.h"

namespace support {

// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of Format;
// without it a failing test would show the parameter as raw bytes.
void PrintTo(const Format& format, std::ostream* out) {
    *out << format.name;
}

}  // namespace support

namespace {

using support::Scenario;
using testing::IsEmpty;

// The recording starts 300 s before the week ends, so it has to last longer than that to cross
// into the next one.
const Scenario kAcrossEndOfWeek{.start = support::kWeek - 300};

// Runs each test once for every format. A test calls record() to write a simulated recording,
// decodes it, and holds the result against the sky it was made from, within the limits that the
// format states in its fidelity. Tests that run the decoder again remove the outputs in between,
// so that old files cannot pass for new ones.
class EveryFormat : public testing::TestWithParam<support::Format> {
protected:
    const support::Fidelity& fidelity() const { return GetParam().fidelity; }

    // Epochs before the first position do not reach the file: a recording of 400 epochs with 2
    // before the fix gives 398.
    int written_epochs() const { return sky.scenario().epochs - fidelity().epochs_before_fix; }

    void record(const Scenario& scenario = {}) {
        sky = GetParam().sky(scenario);
        input = GetParam().write(sky, folder.path());
        // Taken after writing, so companion files of the recording count as inputs. A test may
        // record twice, but leftovers must be gone by then or they would be counted too.
        inputs = folder.names();
    }

    int run() { return host.run(input, GetParam().filter); }

    support::ObsContent decode() {
        EXPECT_EQ(run(), 0);
        EXPECT_THAT(host.messages, IsEmpty());
        return support::read_obs(host.only());
    }

    void remove_outputs() const {
        for (const std::string& path : host.produced) std::filesystem::remove(path);
    }

    void expect_nothing_left() const {
        // An error.tmp may stay after a run that did not succeed, so it is taken away before the
        // names are compared.
        std::filesystem::remove(folder.path("error.tmp"));
        EXPECT_THAT(host.produced, IsEmpty());
        EXPECT_EQ(folder.names(), inputs);
    }

    void expect_truth(const support::ObsContent& content) const {
        const obs::OBSERVATION_HEADER& header = content.header;
        EXPECT_EQ(header.gps_week, sky.scenario().week);
        EXPECT_NEAR(header.start, sky.time_of(fidelity().epochs_before_fix), fidelity().time_s);
        EXPECT_NEAR(header.end, sky.end(), fidelity().time_s);
        EXPECT_NEAR(header.interval, sky.scenario().interval, 0.01);
        if (fidelity().position_m) {
            EXPECT_LE(obs::distance(header.position, sky.position()), *fidelity().position_m);
        }
        EXPECT_EQ(content.epochs.size(), written_epochs());
        support::TruthCheck truth(sky, fidelity());
        // ASSERT_EQ leaves this helper at the first faulty epoch, which keeps one fault from being
        // reported hundreds of times; the calling test goes on.
        for (const obs::ObsRecord& epoch : content.epochs) ASSERT_EQ(truth.fault_of(epoch, header.gps_week), "");
    }

    void expect_outside_fix() {
        if (!fidelity().navigation_file) return;
        // The path is needed before the next run, since host.only() then refers to the RINEX
        // files.
        const std::string navigation = host.only("N");
        ASSERT_EQ(host.run(host.only(), DT_OBS_TO_RINEX), 0);
        const support::OutsideFix fix = support::solve_with_rnx2rtkp(host.only("O"), navigation);
        EXPECT_GE(fix.epochs, written_epochs() - 1);
        // By default the solver corrects for no troposphere.
        EXPECT_LE(obs::distance(fix.position, sky.position()), 10 + 2 * sky.scenario().troposphere_m);
    }

    support::ScratchFolder folder;
    support::FakeHost host;
    support::Sky sky;
    std::string input;
    std::vector<std::string> inputs;  ///< the names in the folder before any run
};

TEST_P(EveryFormat, IsDetectedAndDecodedToTheTruth) {
    record();
    EXPECT_EQ(support::detect(input), GetParam().type);
    expect_truth(decode());
    // An error.tmp would count here as well, so a run that succeeds may not leave one.
    EXPECT_EQ(folder.names().size(), inputs.size() + host.produced.size()) << "a file was left that is not listed";

    ASSERT_GT(host.fractions.size(), 2U);
    EXPECT_TRUE(std::is_sorted(host.fractions.begin(), host.fractions.end()));
    EXPECT_GE(host.fractions.front(), 0);
    EXPECT_EQ(host.fractions.back(), 1);
    // Has to come last, because it runs the host again and the checks above are about the first
    // run.
    expect_outside_fix();
}

TEST_P(EveryFormat, RunsOnAcrossTheEndOfTheWeek) {
    record(kAcrossEndOfWeek);
    expect_truth(decode());
    expect_outside_fix();
}

TEST_P(EveryFormat, CarriesNothingFromOneRunIntoTheNext) {
    record();
    support::ObsContent first = decode();
    remove_outputs();
    const support::ObsContent second = decode();
    // The time of decoding differs between runs by nature, so it is made equal before the headers
    // are compared.
    first.header.decode_time = second.header.decode_time;
    EXPECT_TRUE(first.header == second.header);
    EXPECT_TRUE(first.epochs == second.epochs);
    EXPECT_EQ(first.order, second.order);
}

TEST_P(EveryFormat, AbortLeavesNothing) {
    record();
    decode();
    remove_outputs();
    // Counts the polls of a complete run. The loop then aborts at the first two, in the middle and
    // at the very last, when nearly all output has been written.
    const int polls = host.polls;
    ASSERT_GT(polls, 2);
    for (const int poll : {1, 2, polls / 2, polls}) {
        SCOPED_TRACE(testing::Message() << "abort at poll " << poll << " of " << polls);
        host.abort_at_poll = poll;
        EXPECT_EQ(run(), -1);
        EXPECT_THAT(host.messages, IsEmpty());
        expect_nothing_left();
    }
}

TEST_P(EveryFormat, FailedWriteIsReportedAndLeavesNothing) {
    // In the long recording the observation file is the first to fail, in the short one a companion.
    for (const int epochs : {400, 10}) {
        record({.epochs = epochs});
        decode();
        // Besides no room at all and room for the header alone, each output is stopped halfway and
        // one byte before its end. The set drops limits that occur twice.
        std::set<std::int64_t> limits = {0, obs::kHeaderSize};
        for (const std::string& path : host.produced) {
            const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
            limits.insert({size / 2, size - 1});
        }
        remove_outputs();
        for (const std::int64_t bytes : limits) {
            SCOPED_TRACE(testing::Message() << epochs << " epochs, room for " << bytes << " bytes");
            {
                // The limit ends with this block, so the checks and the next recording can write
                // files again.
                const support::FileSizeLimit limit(bytes);
                run();
            }
            EXPECT_EQ(host.messages.size(), 1U);
            expect_nothing_left();
        }
    }
}

TEST_P(EveryFormat, KilledRunLeavesNoFinalNameAndTheNextOneWorks) {
    record({.epochs = 400});
    const support::ObsContent whole = decode();
    const std::vector<std::string> names = folder.names();
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(host.only()));
    remove_outputs();

    const auto die_while_writing = [&] {
        const support::FileSizeLimit limit(size / 2);
        // Exceeding the size limit raises SIGXFSZ, and the handler turns it into SIGKILL. The
        // process dies in the middle of a write, with no chance to tidy up.
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        run();
    };
    // The statement runs in a child process, so the kill does not end the test and the host here
    // still lists the outputs of the earlier run.
    EXPECT_EXIT(die_while_writing(), testing::KilledBySignal(SIGKILL), "");
    std::vector<std::string> left = folder.names();
    // Temporary files may survive the kill, while a file under its final name may not. The names
    // compared at the end show that the next run also gets rid of these.
    std::erase_if(left, [](const std::string& name) { return name.ends_with(".TMP"); });
    EXPECT_EQ(left, inputs);

    EXPECT_TRUE(decode().epochs == whole.epochs);
    EXPECT_EQ(folder.names(), names);
}

TEST_P(EveryFormat, DamageCostsOnlyItsOwnEpochs) {
    constexpr std::size_t kLength = 40;
    record();
    const std::string intact = support::read_file(input);
    // Two fillings overwrite 40 bytes and keep the length. The empty one removes them, so
    // everything behind moves forward and the decoder has to find the next record by itself.
    for (const std::string& filling : {std::string(kLength, '\0'), std::string(kLength, '\xFF'), std::string()}) {
        for (const std::size_t percent : {55, 70, 85}) {
            const std::size_t offset = intact.size() * percent / 100;
            SCOPED_TRACE(testing::Message() << "at " << offset << ": " << testing::PrintToString(filling.substr(0, 1)));
            // The path of the folder is taken off the front, as write() expects a name inside it.
            folder.write(input.substr(folder.path().size()), std::string(intact).replace(offset, kLength, filling));

            const support::ObsContent content = decode();
            support::TruthCheck truth(sky, fidelity());
            const auto true_epochs = std::count_if(
                content.epochs.begin(), content.epochs.end(),
                [&](const auto& epoch) { return truth.fault_of(epoch, content.header.gps_week).empty(); });
            // Faulty epochs are allowed as long as enough true ones remain: if 398 are expected
            // and damage may cost 3, then 395 must be true.
            EXPECT_GE(true_epochs, written_epochs() - fidelity().epochs_per_damage);
            remove_outputs();
        }
    }
}

TEST_P(EveryFormat, ACutRecordingFailsExactlyWhenNoObservationFileComesOut) {
    record();
    const std::string intact = support::read_file(input);
    // Shares from half a percent to nine tenths of the file, so some cuts may fall before the
    // first epoch and others in the middle of the data.
    for (const std::size_t per_mille : {5, 15, 30, 60, 120, 250, 500, 900}) {
        const std::size_t size = intact.size() * per_mille / 1000;
        SCOPED_TRACE(testing::Message() << "cut to " << size << " of " << intact.size() << " bytes");
        folder.write(input.substr(folder.path().size()), intact.substr(0, size));
        run();
        const std::vector<std::string> observations = host.produced_ending(".obs");
        // There are three ways to end: a message and no observation file; no message and no
        // progress, when no decoder took the file and nothing may come out; or progress without a
        // message, which requires an observation file.
        if (!host.messages.empty()) {
            EXPECT_EQ(host.messages.size(), 1U);
            EXPECT_THAT(observations, IsEmpty()) << host.messages.front();
        } else if (host.fractions.empty()) {
            EXPECT_THAT(host.produced, IsEmpty()) << "no decoder took the file, yet something came out";
        } else {
            EXPECT_THAT(observations, testing::Not(IsEmpty())) << "no observation file, and no failure";
        }
        for (const std::string& path : observations) EXPECT_NO_THROW(support::read_obs(path)) << path;
        remove_outputs();
        std::filesystem::remove(folder.path("error.tmp"));
        EXPECT_EQ(folder.names(), inputs) << "a file was left that is not listed";
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each to be
// unique, which binds the name of every format.
INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat, testing::ValuesIn(support::formats()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
