// Every box Quenthra shows, worded here and nowhere else: the first run (a
// game found on the machine, or the question where it is), a play that did
// not go as planned (why the game did not start, which art file could not
// be renamed to which name, what is left under which name and what puts it
// back), what DOS or DOSBox will not take, and files that could not be
// written. The dialog shows them as they are.
#ifndef QUENTHRA_CORE_USERMESSAGES_H
#define QUENTHRA_CORE_USERMESSAGES_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ArtRepair.h"
#include "core/ArtSwap.h"
#include "core/DosBoxLine.h"
#include "core/DosLimits.h"
#include "core/Engines.h"
#include "core/GameEdition.h"
#include "core/GameLauncher.h"
#include "core/LaunchPlan.h"
#include "core/LaunchRoute.h"
#include "core/PortLine.h"

struct UserMessage {
  enum class Icon { kInformation, kWarning, kStop };
  // kOk only tells; the others ask, and the first button is the one that
  // goes on.
  enum class Buttons { kOk, kOkCancel, kYesNo };
  Icon icon = Icon::kStop;
  std::string text;
  // Empty for the program's own caption, the dialog's.
  std::string caption;
  Buttons buttons = Buttons::kOk;

  bool operator==(const UserMessage&) const = default;
};

// Why a rename or a start failed, in a player's words where the kind is a
// common one, else in the system's.
std::string Reason(const OsError& error);

// None when the play went as planned. `startFolder` is the folder Quenthra
// was started in, where its file "blood" lies.
std::optional<UserMessage> DescribeLaunch(const LaunchRoute& route, const LaunchOutcome& outcome,
                                          const std::string& startFolder);

// The player asked for Quenthra to end while it waits for an add-on game:
// end all the same? Yes puts the art back and ends, No goes on waiting.
UserMessage DescribeEndWhileTheGameRuns();

// The dialog's caption while it waits for the game to end.
std::string CaptionWhileTheGameRuns(const std::string& caption);

// None when the repair has nothing to tell. `atStart`: Quenthra's start-up
// ran it; otherwise a Play did, and started nothing.
std::optional<UserMessage> DescribeRepair(const ArtRepair& repair, bool atStart);

// A whole swap found without a journal, which the player's own files may
// make too (the repair's awaitsAgreement): put it back? Yes renames what
// the box lists, No leaves it. `atStart`: as Quenthra starts; otherwise a
// Play asks, and goes on either way.
UserMessage DescribeRepairByNames(const ArtRepair& repair, bool atStart);

// One thing DOS will not take, in a sentence or two.
std::string DosLimitText(const DosLimitProblem& problem);

// Before a DOS game is started, or written into a batch file: each thing
// DOS will not take. The box asks OK to go on, Cancel to go back.
UserMessage DescribeDosLimits(const std::vector<DosLimitProblem>& problems, bool forBatchFile);

// A DOS game that needs DOSBox (the route's AskForDosBox): what that means
// and what OK does next (the picker for dosbox.exe). The route says why it
// is asked for: nothing was found (and the DOSBox chosen before is gone), a
// direct start has just shown that this system cannot run the game, or the
// DOSBox used did not start or ended on an error.
UserMessage DescribeDosBoxNeeded(const LaunchPlan& plan, const LaunchRoute::AskForDosBox& route);

// The game's program is of a kind Quenthra does not start (the route's
// UnfitProgram): what it is, and how to choose another game folder.
UserMessage DescribeUnfitProgram(const LaunchRoute& route, bool forBatchFile,
                                 const std::string& startFolder);

// The game's folder holds the game's files without the DOS game (the
// route's NoDosGame): nothing was started or written, and what plays them.
UserMessage DescribeNoDosGame(const LaunchRoute& route, bool forBatchFile,
                              const std::string& startFolder);

// The DOSBox just picked could not be kept in the file "dosbox", at `path`:
// the play goes on through it, and the next one asks again.
UserMessage DescribeDosBoxNotKept(const std::string& path, const OsError& why);

// Why DOSBox cannot be handed the game, in a sentence or two.
std::string DosBoxRefusalText(const DosBoxRefusal& why);

// DOSBox cannot be handed the game's line.
UserMessage DescribeDosBoxRefusal(const DosBoxRefusal& why);

// Before a port is started, or written into a batch file: what of the
// DOS game's line it does not take and is left off. OK goes on without.
UserMessage DescribeLeftOut(Engine port, const std::vector<LeftOutPart>& leftOut,
                            bool forBatchFile);

// A multiplayer mode with a port that has no network game (the route's
// NoNetworkGame): nothing was started or written, and which engines can.
UserMessage DescribeNoNetworkGame(Engine port, bool forBatchFile);

// The port chosen to start the game with is no longer there: the DOS game
// is chosen in its place. `atStart`: Quenthra found it so as it started;
// otherwise a Play or a batch file did, and nothing was started or written.
UserMessage DescribePortGone(Engine port, bool atStart);

// The choice of engine could not be kept in the file "engine", at `path`;
// it holds for as long as Quenthra runs.
UserMessage DescribeEngineNotKept(const std::string& path, const OsError& why);

// The first run found the game installed: take it from `folder`? Yes
// takes it, No looks further.
UserMessage DescribeFoundGame(Edition edition, const std::string& folder);

// The first run found Blood: Fresh Supply, which `port` plays, in `folder`:
// take it? Yes takes it, No looks further.
UserMessage DescribeFoundFreshSupply(const std::string& folder, Engine port);

// The first run found Blood: Fresh Supply in `folder`, and no port to play
// it: the player is told what to put where, and asked for the game next.
UserMessage DescribeFreshSupplyNeedsPort(const std::string& folder);

// The first run: where is the game?
UserMessage DescribeLocateGame();

// A pick that names no drive-qualified path; the program ends after it.
UserMessage DescribeRefusedPick();

// The game's folder could not be kept in the file "blood", at `path`.
UserMessage DescribeGameFolderNotKept(const std::string& path, const OsError& why);

// What DOSBox needs on the disk before it starts could not be put there.
UserMessage DescribeNeededFileNotMade(const std::string& path, const OsError& why);

// A batch file that could not be written.
UserMessage DescribeBatchFileNotWritten(const std::string& path, const OsError& why);

// The network game's answers could not be kept in the file "network", at
// `path`: the play or the batch file goes on with them, and the next
// question offers the earlier ones.
UserMessage DescribeNetworkNotKept(const std::string& path, const OsError& why);

// The port could not be started: the system's reason, and "Start with" to
// choose another engine.
UserMessage DescribePortNotStarted(Engine port, const std::string& program, const OsError& why);

// A port, or the DOSBox of a base-mode play, that Play did not wait for
// ended with a status other than 0, which tells of an error: `atOnce`,
// within the moment Play gives it, or later. `engine` is the port's, or
// the DOS game's for DOSBox.
UserMessage DescribeEndedWithAnError(Engine engine, const std::string& program,
                                     std::uint32_t status, bool atOnce);

// The line that would start the game is longer than what reads it takes:
// nothing is started or written. Says how long, and what made it so.
UserMessage DescribeLineTooLong(const LongLine& line, bool forBatchFile);

// Under Wine, the DOS game goes to the system's DOSBox with the player's own
// settings at `path`, which give it `mb` MB (the file is not there yet
// unless `exists`): set memsize there? OK sets it, Cancel goes on as it is.
UserMessage DescribeDosBoxMemory(const std::string& path, int mb, bool exists, bool forBatchFile);

// That memsize could not be set: the play goes on as it is.
UserMessage DescribeDosBoxMemoryNotSet(const std::string& path, const OsError& why,
                                       bool forBatchFile);

// Play or Generate Batch File with no game folder chosen, as when the first
// run's picker was cancelled: nothing is started or written, and the next
// start looks for the game again.
UserMessage DescribeNoGameFolder(bool forBatchFile);

// The game folder kept in "blood" has a name this Windows cannot hand
// Quenthra (LostInCodePage), shown as Windows gives it: nothing is started
// or written. `startFolder` is the folder Quenthra was started in.
UserMessage DescribeUnpassableGameFolder(const std::string& folder, bool forBatchFile,
                                         const std::string& startFolder);

// The same of a game folder just picked or found: it is not kept.
UserMessage DescribeUnpassablePick(const std::string& folder);

// A batch file for a line that holds a line break, which none of its lines
// can carry: none is written. `parts` are the line's, those that hold one
// among them.
UserMessage DescribeLineBreakInBatchFile(const std::vector<LinePart>& parts);

#endif
