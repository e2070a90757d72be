#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "obs/dating_times.h"
#include "obs/records.h"

namespace obs {

/// Epoch times that differ by less than this are the same time, in seconds.
inline constexpr double kSameTime = 1e-6;

/// The times of the epochs passed on so far, kept as runs of equal spacing: a day at 1 Hz is one run.
class PassedTimes {
public:
    /// Times added after this may lie before those added so far. Within a file they must increase.
    void begin_file();
    void add(double time);
    /// Whether an epoch of this time was passed on, to any file.
    bool contains(double time) const;

private:
    struct Run {
        double first = 0;
        double step = 0;  ///< 0 while the run holds one time
        std::int64_t count = 0;

        double last() const { return first + step * static_cast<double>(count - 1); }
        bool holds(double time) const;
    };
    /// Each file's runs, in the order of their times.
    std::vector<std::vector<Run>> files_;
};

/// Passes records on in their order, without the epochs that are empty, repeat a time or go back.
///
/// An epoch is held until the next one confirms it. So one stray time far ahead costs that epoch and not all that
/// follow, and a real gap costs nothing. A lone epoch at the end that the present file cannot take
/// (RecordSink::can_take) is left out too: it lies weeks from the rest, and would make a file of its own.
///
/// Where the sink writes a recording's files, an epoch that lies more than a day from the epochs before and after it
/// is a stray too, wherever it stands, once two epochs within a day of each other show how the receiver records:
/// nothing confirms it, and it would stretch its file over days. Until then such lone epochs wait, and where no two
/// epochs of the recording confirm each other, none is a stray: the receiver logged so seldom.
///
/// A run of epochs that goes back in time and that the next epoch confirms is real data: files joined in the wrong
/// order, or a block written twice. Where the sink writes a recording's files, the run begins a new one
/// (RecordSink::begin_run_back), and all of it is passed on but the times that were passed on already.
class EpochSequencer final : public RecordSink {
public:
    /// What the sink makes of the epochs.
    enum class Sink {
        kOneFile,    ///< one file, in which what goes back is left out
        kRecording,  ///< the files of a recording, which may begin a new one
    };

    explicit EpochSequencer(RecordSink& sink, Sink kind = Sink::kOneFile) : sink_(sink), kind_(kind) {}

    void write(const ObsRecord& epoch) override;
    void write(const NavRecord& position) override;
    void write(const EventRecord& event) override;

    /// Passes on what is held. Call it before the output is closed.
    void flush();

    /// Flushes, then takes the next epoch as the first of a new file.
    void restart();

    /// A time that the receiver counts from the start of each week, continued from the epochs so far: 5 after
    /// 604790 gives 604805.
    double run_on(double seconds_of_week) const;

    /// The same for a record that goes with the epochs, such as a position: does not count as a call of `run_on`.
    double continued(double seconds_of_week) const;

    /// Across a pause of about a whole week the seconds of the week run on as if there were none, and only the orbits
    /// heard after it tell that `weeks` have passed: `run_on` and `continued` give the times from the next epoch on
    /// so much later. A receiver that logs its orbits after the epoch that they came with moves `with_latest` too:
    /// the epoch that is held, with what followed it, where no epoch came after it.
    void move_on(int weeks, bool with_latest = false);

    /// A receiver that starts again after a pause logs epochs before it has heard an orbit that tells their week. From
    /// the next epoch on, the epochs and what follows them wait, until `end_pause`, or a move (`move_on`) moves them
    /// all, or they span kPauseWait: so the week that the orbits heard after the pause tell holds from the pause on.
    void begin_pause();
    /// The orbits heard after the pause told the week of the epoch at `next_time`, which follows what waits without a
    /// pause: what waits is moved by the whole weeks that put it just before that epoch, and taken in. Without a time,
    /// it is taken in as it stands.
    void end_pause(std::optional<double> next_time = std::nullopt);
    /// Whether epochs wait after a pause.
    bool waits_after_pause() const { return first_after_pause_.has_value(); }

    /// Whether `run_on` was called: then the epochs after a pause of more than half a week look like a run back.
    bool runs_on() const { return runs_on_; }

    /// A time that dates the recording, such as an ephemeris's, in the seconds that the epochs count. Where the
    /// epoch before does not tell a time's week (there is none, or a pause of more than a day lies between), `run_on`
    /// moves the time by a week when only that puts it near such a time.
    void date_by(double time) { dating_.add(time); }
    const DatingTimes& dating() const { return dating_; }

    /// The epochs with readable satellites that were not passed on for their times: because they repeat a time, go
    /// back, or stand far from the epochs around them.
    std::int64_t left_out() const { return left_out_; }
    /// The runs that went back and began a new file.
    std::int64_t runs_back() const { return runs_back_; }
    /// The times of the first epochs left out as strays: far from the epochs around them, or going back alone.
    const std::vector<double>& strays() const { return strays_; }

    /// The warning that tells of `epochs` left out for their times; empty for none.
    static std::string left_out_text(std::int64_t epochs);
    /// What follows it for the strays among them, "; a stray at 1998-03-16 12:00:00", with times that count from the
    /// start of `week`; their seconds of the week where that is unset.
    static std::string strays_text(const std::vector<double>& strays, int week);
    /// The warning that tells of `runs` that went back and began files of their own; empty for none.
    static std::string runs_back_text(std::int64_t runs);

private:
    using Record = std::variant<ObsRecord, NavRecord, EventRecord>;
    struct Held {
        bool present = false;
        ObsRecord epoch;
        std::vector<std::variant<NavRecord, EventRecord>> following;
    };
    enum class Keep { kLatest, kChallenger };

    template <class Other>
    void hold_or_pass(const Other& record);
    /// Whether the record waits after a pause.
    template <class Any>
    bool waits(const Any& record);
    void move_after_pause(double seconds);
    void write_going_back();
    void confirm_run_back();
    void drop_going_back();
    void settle_ahead();
    void settle(Keep keep);
    double stray_latest_time() const;
    void release(Held& held, bool with_epoch);
    void hold(Held& held);
    void leave_out() { ++left_out_; }
    void leave_out_stray(Held& held);
    void set_aside_lone(Held& held);
    void take_confirmation(double time);
    void settle_lone(bool strays);
    void settle_first(double next_time);
    double unmoved(double seconds_of_week) const;
    bool is_lone(const Held& held, double next_time) const;

    RecordSink& sink_;
    Sink kind_;
    std::optional<double> passed_;     ///< time of the last epoch passed on to this file
    std::optional<double> reference_;  ///< the same, but kept over a restart
    PassedTimes passed_times_;         ///< of every file
    ObsRecord incoming_;
    Held latest_;      ///< not yet confirmed
    Held challenger_;  ///< came after `latest_` with an earlier time: one of the two is wrong
    Held going_back_;  ///< came with a time before `passed_`: the first of a run that goes back, or a stray
    Held first_;       ///< the first of a file, while `latest_` lies more than a day after it: one of them is stray
    /// Lone epochs, in their order, while no two epochs have confirmed each other: strays once two do.
    std::vector<Held> lone_;
    bool confirmed_ = false;  ///< two epochs lay within a day of each other
    std::int64_t left_out_ = 0;
    std::int64_t runs_back_ = 0;
    std::vector<double> strays_;
    DatingTimes dating_;
    bool pausing_ = false;
    std::vector<Record> after_pause_;          ///< what waits for the orbits after a pause, in its order
    std::optional<double> first_after_pause_;  ///< the times of its first and last epochs
    double last_after_pause_ = 0;
    double moved_ = 0;  ///< s that `continued` adds, until an epoch given that time is passed on
    mutable std::optional<double> moved_first_;  ///< the first time given with `moved_`
    mutable bool runs_on_ = false;
};

}  // namespace obs
