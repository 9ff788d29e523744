#include "core/DosLaunch.h"

#include "core/DosBox.h"

namespace {

// ERROR_BAD_EXE_FORMAT and ERROR_EXE_MACHINE_TYPE_MISMATCH: what 64-bit
// Windows answers for a DOS program. ERROR_MOD_NOT_FOUND: what Wine answers
// when its DOS runner is not there; the game's own file was just read, so
// the missing module can only be the runner.
constexpr std::uint32_t kBadExeFormat = 193;
constexpr std::uint32_t kMachineTypeMismatch = 216;
constexpr std::uint32_t kModuleNotFound = 126;
// STATUS_OBJECT_NAME_NOT_FOUND: Wine's exit status for a DOS program when
// no DOSBox is installed for it.
constexpr std::uint32_t kNoDosRunner = 0xC0000034;

}  // namespace

DosBoxStart StartInDosBox(const LaunchPlan& plan, const std::string& dosBox,
                          const std::optional<std::string>& configuration) {
  const DosBoxLine line =
      ComposeDosBoxLine({dosBox, plan.gameFolder, configuration, plan.executable, plan.arguments});
  if (line.refusal) {
    return {std::nullopt, line.refusal};
  }
  return {ProgramStart{line.commandLine, DirectStart(plan).wait}, std::nullopt};
}

ProgramStart DirectDosStart(const LaunchPlan& plan) {
  ProgramStart start = DirectStart(plan);
  if (start.wait == ProgramRunner::Wait::kNo) {
    start.wait = ProgramRunner::Wait::kBriefly;
  }
  return start;
}

bool DosRunnerMissing(const LaunchOutcome& outcome) {
  if (!outcome.startAttempted) {
    return false;
  }
  if (!outcome.start.Ok()) {
    const std::uint32_t code = outcome.start.error->code;
    return code == kBadExeFormat || code == kMachineTypeMismatch || code == kModuleNotFound;
  }
  return outcome.exitCode == kNoDosRunner;
}
