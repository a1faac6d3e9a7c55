// Our own mixer: Ogg Vorbis streams mixed into 44.1 kHz stereo float.
//
// Short sounds are decoded into memory when opened. Longer ones (music, voices) are decoded
// ahead by a decoder thread into a ring per stream. Mix() is what the audio callback calls:
// it never allocates, never reads a file and never waits on a decoder.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"

namespace plat {

struct TMixStream;

class TMixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  struct Options {
    bool DecoderThread = true;    // tests service the decoder themselves
    double MaxMemorySeconds = 8;  // longer files are streamed
    double RingSeconds = 0.5;     // decoded lead of a streamed file
  };

  TMixer();
  explicit TMixer(const Options& options);
  ~TMixer();
  TMixer(const TMixer&) = delete;
  TMixer& operator=(const TMixer&) = delete;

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

  // One pass of the decoder: tops up the ring of every streamed file.
  void ServiceDecoder();

  // Without an output device: a thread that pulls Mix() at the real-time rate and drops the
  // result, so that streams still run and end as they would when heard.
  void StartSilentPump();
  void StopSilentPump();

 private:
  std::shared_ptr<TMixStream> Find(HSTREAM stream);
  void DecoderLoop();
  void Restart(TMixStream& s);

  Options options_;
  std::mutex tableMutex_;
  std::map<HSTREAM, std::shared_ptr<TMixStream>> table_;
  HSTREAM next_ = 1;

  std::mutex mixMutex_;               // held by Mix() and by the short control calls
  std::vector<TMixStream*> mixList_;  // reserved up front; changed only under mixMutex_

  std::mutex decoderWake_;
  std::condition_variable decoderCv_;
  bool stopping_ = false;
  std::thread decoder_;

  std::atomic<bool> pumpRunning_{false};
  std::thread pump_;
  std::vector<float> pumpBuffer_;
};

}  // namespace plat
