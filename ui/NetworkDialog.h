// NetworkDialog: the question a network game asks before it starts, opened
// with the answers given last. It shows the fields its question asks for
// (DOSBox's link, or a port's number of players), takes input in those the
// answers want (the address to join, the players to host) and shows the
// default an empty port stands for. OK lets through only what the engine
// can play by: a refusal is told, and the dialog stays open on its field.
// Cancel, Escape and the close box leave the answers as they were offered.
#ifndef QUENTHRA_UI_NETWORKDIALOG_H
#define QUENTHRA_UI_NETWORKDIALOG_H

#include "core/NetworkGame.h"
#include "frame/Dialog.h"

class NetworkDialog final : public frame::Dialog {
 public:
  NetworkDialog(NetworkQuestion question, NetworkAnswers offered);

  const NetworkAnswers& Answers() const { return m_answers; }

 protected:
  frame::MessageMap GetMessageMap() const override;
  void DoDataExchange(frame::DataExchange& dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  static const frame::MessageMapEntry kMessageMap[];

  // A role or a link chosen: what takes input, and the default port.
  void OnChoiceChange();
  void ShowWhatTheAnswersWant();

  NetworkQuestion m_question;
  NetworkAnswers m_answers;
  // The read OK makes refuses what cannot be played by; any other takes
  // the controls as they stand.
  bool m_bChecking = false;
};

#endif
