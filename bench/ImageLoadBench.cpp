// Picture loading: our loader (file read, checks, decode into RGBA) against plain libpng and
// libjpeg-turbo decoding of the same bytes, measured side by side. The ratio counter is
// ours / plain: 1.0 means no overhead. The bulk load (workers decoding, the pictures added to
// an image list in order on this thread) is measured against the same plain single-threaded
// decoding: with four or more cores its ratio should be at most 0.5. The game's own bulk load
// (the main window's splash load, one hand-over a frame at 33 frames a second) is measured
// against the plain decoding of the same files on as many threads as its pool has: the goal
// is frames_behind (the difference in frames) at most 2. Uses the data pack's pictures when it
// is generated, else the test pictures of tests/testdata.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/ImageDecode.h"
#include "platform/OmegaImageList.h"
#include "platform/PictureDecodePool.h"
#include "platform/null/NullPlatform.h"
#include "shell/UMainIncludes.h"
#include "tests/common/TempDir.h"

namespace {

struct TFile {
  std::string Path;
  bool Jpeg;
  std::vector<uint8_t> Bytes;
};

std::vector<TFile> Pictures() {
  std::vector<TFile> files;
  auto add = [&](const std::string& folder) {
    for (const std::string& n : plat::ListFiles(folder, ".png"))
      files.push_back({folder + n, false, {}});
    for (const std::string& n : plat::ListFiles(folder, ".jpg"))
      files.push_back({folder + n, true, {}});
  };
  add(std::string(JW_GAME_DIR) + "/Images/");
  if (files.empty()) {
    add(std::string(JW_TESTDATA_DIR) + "/pngsuite/");
    files.push_back({std::string(JW_TESTDATA_DIR) + "/jpeg/testorig.jpg", true, {}});
    files.push_back({std::string(JW_TESTDATA_DIR) + "/jpeg/testimgint.jpg", true, {}});
  }
  for (TFile& f : files) plat::ReadFile(f.Path, f.Bytes);
  return files;
}

// The reference: libpng's simplified API straight to RGBA.
bool PlainPng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// The reference: libjpeg-turbo with its default error handling (the files are known good).
bool PlainJpeg(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& out) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  out.resize(static_cast<size_t>(cinfo.output_width) * cinfo.output_height * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.data() + static_cast<size_t>(cinfo.output_scanline) * cinfo.output_width * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

void BM_PictureLoaderVsPlainDecoding(benchmark::State& state) {
  const std::vector<TFile> files = Pictures();
  double ours = 0, plain = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const TFile& f : files) {
      plat::TImageData img;
      std::string error;
      plat::LoadPictureFile(f.Path, f.Jpeg, img, error);
      benchmark::DoNotOptimize(img.Pixels.data());
    }
    const auto t1 = Clock::now();
    for (const TFile& f : files) {
      std::vector<uint8_t> bytes;
      plat::ReadFile(f.Path, bytes);  // the reference reads the file too
      std::vector<uint8_t> out;
      if (f.Jpeg)
        PlainJpeg(bytes, out);
      else
        PlainPng(bytes, out);
      benchmark::DoNotOptimize(out.data());
    }
    const auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
  state.counters["plain_ms"] = 1000 * plain / static_cast<double>(state.iterations());
  state.counters["ratio"] = plain > 0 ? ours / plain : 0;
}
BENCHMARK(BM_PictureLoaderVsPlainDecoding)->Unit(benchmark::kMillisecond);

double PlainSeconds(const std::vector<TFile>& files) {
  const auto t0 = std::chrono::steady_clock::now();
  for (const TFile& f : files) {
    std::vector<uint8_t> bytes;
    plat::ReadFile(f.Path, bytes);
    std::vector<uint8_t> out;
    if (f.Jpeg)
      PlainJpeg(bytes, out);
    else
      PlainPng(bytes, out);
    benchmark::DoNotOptimize(out.data());
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BulkLoadVsPlainSingleThreaded(benchmark::State& state) {
  const std::vector<TFile> files = Pictures();
  plat::TNullPlatform platform;
  platform.Video().Initialize(1366, 768, false);
  double bulk = 0, plain = 0;
  int threads = 0;
  for (auto _ : state) {
    TOmegaImageList list(&platform.Video());
    std::vector<plat::TPictureDecodePool::TJob> jobs;
    for (const TFile& f : files) jobs.push_back({f.Path, f.Jpeg});
    const auto t0 = std::chrono::steady_clock::now();
    {
      plat::TPictureDecodePool pool(std::move(jobs));
      threads = pool.Threads();
      plat::TPictureDecodePool::TResult r;
      size_t i = 0;
      while (pool.TakeNext(r, 10000000)) {
        list.Add(files[i++].Path, r.Picture);
        r = {};
      }
    }
    bulk += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    plain += PlainSeconds(files);
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["threads"] = threads;
  state.counters["bulk_ms"] = 1000 * bulk / static_cast<double>(state.iterations());
  state.counters["plain_ms"] = 1000 * plain / static_cast<double>(state.iterations());
  state.counters["ratio"] = plain > 0 ? bulk / plain : 0;
}
BENCHMARK(BM_BulkLoadVsPlainSingleThreaded)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The plain decoding of the files on that many threads, each taking the next file.
double PlainParallelSeconds(const std::vector<TFile>& files, int threads) {
  std::atomic<size_t> next{0};
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i)
    workers.emplace_back([&] {
      for (size_t k = next++; k < files.size(); k = next++) {
        std::vector<uint8_t> bytes;
        plat::ReadFile(files[k].Path, bytes);
        std::vector<uint8_t> out;
        if (files[k].Jpeg)
          PlainJpeg(bytes, out);
        else
          PlainPng(bytes, out);
        benchmark::DoNotOptimize(out.data());
      }
    });
  for (std::thread& t : workers) t.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GameBulkLoadVsPlainParallel(benchmark::State& state) {
  const std::string images = std::string(JW_GAME_DIR) + "/Images/";
  std::vector<TFile> files;
  for (const std::string& n : plat::ListFiles(images, ".jpg"))
    files.push_back({images + n, true, {}});
  for (const std::string& n : plat::ListFiles(images, ".png"))
    files.push_back({images + n, false, {}});
  if (files.empty()) {
    state.SkipWithError("the data pack is not built");
    return;
  }
  constexpr double kFrameMs = 1000.0 / 33;
  double bulk = 0, plain = 0, mainCpu = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TTempDir home;
    plat::TNullPlatform platform;
    platform.SetDisplayModes({{1366, 768}});
    platform.SetFolders(home.Path() + "/data", home.Path() + "/docs", JW_GAME_DIR);
    plat::SetCurrent(&platform);
    {
      TFormMain form(platform);
      form.SetProgramFolderOverride(JW_GAME_DIR);
      form.SetAppDataFolderOverride(home.Path() + "/data");
      form.FormCreate();
      state.ResumeTiming();
      // The splash's frames: each hands over what its budget allows, then the frame's time
      // runs out (the drawing and the wait for the next tick).
      const auto t0 = std::chrono::steady_clock::now();
      const double cpu0 = ThreadCpuSeconds();
      form.LoadLateImages();
      int n = 1;
      while (form.View().BulkLoadRunning && n < 100000) {
        std::this_thread::sleep_until(
            t0 + std::chrono::microseconds(static_cast<int64_t>(n * kFrameMs * 1000)));
        form.StepLateImageLoad();
        ++n;
      }
      bulk += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      mainCpu += ThreadCpuSeconds() - cpu0;
      frames += n;
      state.PauseTiming();
      form.FormClose();
    }
    plat::SetCurrent(nullptr);
    plain += PlainParallelSeconds(files, plat::TPictureDecodePool::DefaultThreads());
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["threads"] = plat::TPictureDecodePool::DefaultThreads();
  state.counters["bulk_ms"] = 1000 * bulk / runs;
  state.counters["bulk_frames"] = frames / runs;
  state.counters["bulk_main_cpu_ms"] = 1000 * mainCpu / runs;  // the game's thread's share
  state.counters["plain_parallel_ms"] = 1000 * plain / runs;
  state.counters["ratio"] = plain > 0 ? bulk / plain : 0;
  state.counters["frames_behind"] = 1000 * (bulk - plain) / runs / kFrameMs;
  std::printf(
      "bulk load %.1f ms (%.1f frames) against the plain parallel decode %.1f ms: "
      "%.2f times, %.2f frames behind (goal at most 2)\n",
      1000 * bulk / runs, frames / runs, 1000 * plain / runs, plain > 0 ? bulk / plain : 0,
      1000 * (bulk - plain) / runs / kFrameMs);
}
BENCHMARK(BM_GameBulkLoadVsPlainParallel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
