// Dialog data exchange: one call per bound control, walked in the same
// order in both directions. A read (IsRead()) copies controls into fields,
// a write copies fields into controls. A refused value ends the walk: the
// calls after it do nothing, so later fields stay unread.
//
//   void MyDialog::DoDataExchange(frame::DataExchange& dx) {
//     DDX_Text(dx, IDC_NAME, m_strName);
//     DDV_MaxChars(dx, m_strName, 10);
//     DDX_Check(dx, IDC_FAST, m_bFast);
//   }
#ifndef QUENTHRA_FRAME_DATAEXCHANGE_H
#define QUENTHRA_FRAME_DATAEXCHANGE_H

#include <cstdint>
#include <string>

#include "frame/ControlAccess.h"

namespace frame {

class DataExchange {
 public:
  DataExchange(ControlAccess& controls, bool saveAndValidate)
      : controls_(controls), saveAndValidate_(saveAndValidate) {}

  // True for the read, false for the write.
  bool IsRead() const { return saveAndValidate_; }
  ControlAccess& Controls() { return controls_; }
  bool Failed() const { return failed_; }

  // The text control last exchanged, to which a validation failure points.
  void RememberTextControl(int id) { lastTextControl_ = id; }
  int LastTextControl() const { return lastTextControl_; }

  // Refuses the read: warns, puts the focus on the last text control and
  // stops the walk.
  void Fail(const std::string& message);

 private:
  ControlAccess& controls_;
  const bool saveAndValidate_;
  int lastTextControl_ = 0;
  bool failed_ = false;
};

void DDX_Text(DataExchange& dx, int id, std::string& value);
void DDX_Check(DataExchange& dx, int id, std::int32_t& value);
void DDX_CBString(DataExchange& dx, int id, std::string& value);
void DDX_Radio(DataExchange& dx, int firstId, std::int32_t& value);
// Follows the DDX_Text of the same control: on a write it limits the box,
// on a read it refuses a longer text.
void DDV_MaxChars(DataExchange& dx, const std::string& value, int maxChars);

}  // namespace frame

#endif
