// Our own mixer: Ogg Vorbis streams mixed into 44.1 kHz stereo float.
//
// Opening a file reads it (within a size cap) and checks its first header; nothing is decoded
// then. Short sounds are decoded into memory as 16-bit samples by the decoder thread, shared
// by every stream of the same file; a play that comes before the thread got there decodes at
// once. Longer files (music, voices) are decoded ahead by the decoder thread into a ring per
// stream. Mix() is what the audio callback calls: it never allocates, never reads a file and
// never waits on a decoder. Gain changes ramp across a block; the sum is soft-clipped.
//
// No file reaches the decoder here before its whole decode was tried away from this process
// (TChecksApart) and lived: a file that brings the decoder down is refused, plays nothing and
// is named once to the refusal handler. A file is known by its size, its time of change and a
// hash of its bytes, worked out with its check, off the caller's thread; the files that lived
// their check are kept so in Options::VerdictFile, and one known there is not decoded apart
// again (a changed file is; a refused one is checked again in every run). The checks of the
// files opened meanwhile run together; a sound played before its verdict starts when the
// verdict comes.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"

namespace plat {

struct TMixStream;
struct TSoundPcm;
struct TSoundCheck;
class TChecksApart;

class TMixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  struct Options {
    bool DecoderThread = true;        // tests service the decoder themselves
    double MaxMemorySeconds = 8;      // longer files are streamed
    double RingSeconds = 0.5;         // decoded lead of a streamed file
    double CheckSecondsPerFile = 60;  // a whole decode that takes longer is refused
    std::string VerdictFile;          // the files known good, between runs (empty: not kept)
  };
  // The user's cache of verdicts: $XDG_CACHE_HOME (else ~/.cache) /jadewander/sound-checks;
  // on Windows %LOCALAPPDATA%/Jadewander/SoundChecks.txt (empty when there is none).
  static std::string UserVerdictFile();
  // The most files the verdict file keeps (the oldest go first).
  static constexpr size_t kMaxKeptVerdicts = 4096;

  TMixer();
  explicit TMixer(const Options& options);
  ~TMixer();
  TMixer(const TMixer&) = delete;
  TMixer& operator=(const TMixer&) = delete;

  static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;  // larger files are refused
  // The sum is held under -3 dBFS: a louder moment is turned down at once and comes back up
  // over about kLimiterReleaseSeconds, so the output keeps 3 dB of headroom however many
  // sounds meet.
  static constexpr float kCeiling = 0.70794578f;  // -3 dBFS
  static constexpr double kLimiterReleaseSeconds = 0.1;

  HSTREAM Open(const std::string& path, bool loop);  // 0 when the file is not Ogg Vorbis
  bool Play(HSTREAM stream, bool restart);
  bool Stop(HSTREAM stream);
  bool IsActive(HSTREAM stream);
  bool SetVolume(HSTREAM stream, int volume);  // 0..100, clamped
  bool Free(HSTREAM stream);
  bool IsStreamed(HSTREAM stream);
  int StreamCount();

  // Audio thread: writes frames of interleaved stereo into out, every sample in -1..1.
  void Mix(float* out, int frames);

  // One pass of the decoder: decodes the sounds still waiting, tops up every ring.
  void ServiceDecoder();
  // Sounds opened but not decoded yet.
  int PendingDecodes();
  // Files opened whose check has not given its verdict yet.
  int PendingChecks();
  // Files decoded whole apart so far (those known from the verdict file are not).
  int ChecksRunApart() const { return checksRunApart_.load(); }
  // Called once for every path of a refused file (from any thread).
  void SetRefusedHandler(std::function<void(const std::string& path)> handler);
  // The hash of a file's bytes that its verdict is kept by (64-bit FNV-1a).
  static uint64_t BytesHash(const std::vector<uint8_t>& bytes);

  // Without an output device: a thread that pulls Mix() at the real-time rate and drops the
  // result, so that streams still run and end as they would when heard.
  // After a stall the pump catches up at most kPumpCatchUpBlocks blocks; the rest is dropped.
  static constexpr int kPumpCatchUpBlocks = 4;
  void StartSilentPump();
  void StopSilentPump();
  uint64_t PumpBlocksSkipped() const { return pumpSkipped_.load(); }

  // The silent pump's pacing: a block every block period; after a stall (a suspended
  // machine, a debugger) at most kPumpCatchUpBlocks blocks are made up, the rest dropped.
  struct TPumpPacer {
    using Clock = std::chrono::steady_clock;
    Clock::duration Block;
    Clock::time_point Next;
    uint64_t Skipped = 0;
    // After a block was mixed at now: when the next one is due.
    Clock::time_point After(Clock::time_point now);
  };

 private:
  std::shared_ptr<TMixStream> Find(HSTREAM stream);
  bool DecodePending(bool all);
  void DecoderLoop();
  void Restart(TMixStream& s);
  void TopUp(TMixStream& s);
  // The file's verdict entry, queued for a check when new; the caller holds tableMutex_.
  std::shared_ptr<TSoundCheck> CheckEntry(const std::string& key, const std::string& path,
                                          const std::string& stamp,
                                          std::shared_ptr<const std::vector<uint8_t>> bytes);
  // The verdict file, read at the first check; written after a check found files good. The
  // caller holds verdictMutex_.
  void LoadVerdicts();
  void SaveVerdicts();
  void RunQueuedChecks();
  void SetVerdict(const std::shared_ptr<TSoundCheck>& check, bool good);
  // Names the paths of a refused file not named yet; the caller holds no lock.
  void TellRefused(const std::shared_ptr<TSoundCheck>& check);
  void CheckerLoop();
  // Wakes the decoder thread for work come in (not lost while it is busy).
  void KickDecoder();
  // Fills the ring of every stream decoded as it plays, listing them in streams (emptied
  // after, its room kept); the caller holds no lock.
  void TopUpStreamed(std::vector<std::shared_ptr<TMixStream>>& streams);

  Options options_;
  std::unique_ptr<TChecksApart> checksApart_;
  std::mutex tableMutex_;
  std::map<HSTREAM, std::shared_ptr<TMixStream>> table_;
  std::vector<std::shared_ptr<TMixStream>> streamed_;  // those of table_ decoded as they play
  HSTREAM next_ = 1;
  // Decoded sounds by file, shared by the streams of one file; and those still to decode.
  std::map<std::string, std::weak_ptr<TSoundPcm>> pcmByPath_;
  std::vector<std::weak_ptr<TSoundPcm>> pending_;
  // Verdicts by file (size, time, hash), kept for the mixer's life; those still to check.
  std::map<std::string, std::shared_ptr<TSoundCheck>> checks_;
  std::vector<std::shared_ptr<TSoundCheck>> checkQueue_;
  std::set<std::string> told_;  // paths named as refused

  std::mutex verdictMutex_;             // one run of the queued checks at a time
  bool keptLoaded_ = false;             // the verdict file was read
  std::set<std::string> kept_;          // files known good: size, time of change, hash
  std::vector<std::string> keptOrder_;  // kept_ as they came, the oldest first
  std::atomic<int> checksRunApart_{0};

  std::mutex refusedMutex_;
  std::function<void(const std::string& path)> onRefused_;

  std::mutex mixMutex_;               // held by Mix() and by the short control calls
  float limiterLevel_ = 0;            // the held level of the sum (Mix() only)
  std::vector<TMixStream*> mixList_;  // reserved up front; changed only under mixMutex_

  std::mutex decoderWake_;
  std::condition_variable decoderCv_;
  bool stopping_ = false;
  bool kicked_ = false;  // work for the decoder thread came in
  std::thread decoder_;
  std::condition_variable checkerCv_;  // with decoderWake_
  std::atomic<bool> stopChecks_{false};
  std::thread checker_;

  std::atomic<bool> pumpRunning_{false};
  std::atomic<uint64_t> pumpSkipped_{0};
  std::thread pump_;
  std::vector<float> pumpBuffer_;
};

}  // namespace plat
