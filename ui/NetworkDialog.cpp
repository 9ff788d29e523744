#include "ui/NetworkDialog.h"

#include <utility>

#include "res/resource.h"
#include "ui/NetworkAnswersExchange.h"

const frame::MessageMapEntry NetworkDialog::kMessageMap[] = {
    frame::OnCommand<IDC_NETWORK_HOST, BN_CLICKED, &NetworkDialog::OnChoiceChange>(),
    frame::OnCommand<IDC_NETWORK_JOIN, BN_CLICKED, &NetworkDialog::OnChoiceChange>(),
    frame::OnCommand<IDC_NETWORK_IPX, BN_CLICKED, &NetworkDialog::OnChoiceChange>(),
    frame::OnCommand<IDC_NETWORK_CABLE, BN_CLICKED, &NetworkDialog::OnChoiceChange>(),
};

NetworkDialog::NetworkDialog(NetworkQuestion question, NetworkAnswers offered)
    : Dialog(IDD_NETWORK), m_question(std::move(question)), m_answers(std::move(offered)) {}

frame::MessageMap NetworkDialog::GetMessageMap() const { return kMessageMap; }

void NetworkDialog::DoDataExchange(frame::DataExchange& dx) {
  ExchangeNetworkAnswers(dx, m_answers, m_question, m_bChecking);
}

BOOL NetworkDialog::OnInitDialog() {
  // The players' place is the links' too: only what the question asks shows.
  const bool players = m_question.asks == NetworkQuestion::Asks::kPlayers;
  for (const int id : {IDC_NETWORK_PLAYERS_LABEL, IDC_NETWORK_PLAYERS}) {
    GetDlgItem(id).ShowWindow(players);
  }
  for (const int id : {IDC_NETWORK_IPX, IDC_NETWORK_CABLE}) {
    GetDlgItem(id).ShowWindow(!players);
  }
  Dialog::OnInitDialog();
  ShowWhatTheAnswersWant();
  // A player who joins most likely comes for the address; one who hosts
  // for the choice itself, or for OK.
  if (AddressWanted(m_answers)) {
    Controls().FocusAndSelectAll(IDC_NETWORK_ADDRESS);
  } else {
    SetFocus(::GetDlgItem(GetSafeHwnd(), IDC_NETWORK_HOST));
  }
  return FALSE;
}

void NetworkDialog::OnOK() {
  m_bChecking = true;
  const bool read = UpdateData(true);
  m_bChecking = false;
  if (read) {
    EndDialog(IDOK);
  }
}

void NetworkDialog::OnChoiceChange() {
  UpdateData(true);
  ShowWhatTheAnswersWant();
}

void NetworkDialog::ShowWhatTheAnswersWant() {
  GetDlgItem(IDC_NETWORK_ADDRESS).EnableWindow(AddressWanted(m_answers));
  GetDlgItem(IDC_NETWORK_PLAYERS).EnableWindow(PlayersWanted(m_answers, m_question));
  Controls().SetText(IDC_NETWORK_DEFAULT_PORT, DefaultPortText(m_answers, m_question));
}
