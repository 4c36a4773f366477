#pragma once
// "Minhas responsabilidades": the activity kinds assigned to the logged user with
// each one's description and, where there is one, its procedure PDF from the update
// server (a double click opens it with the desktop's viewer); a summary tells how
// many have a procedure. Shown modally.
#include "organizer/KvProcedimentoRegras.h"
#include "organizer/gui/ui_KvAtividade.h"
#include "platform/gui/KvForm.h"

class TFrmKvAtividade : public TForm, public Ui::TFrmKvAtividade {
  Q_OBJECT
public:
  explicit TFrmKvAtividade(QWidget* owner = nullptr);
  void DbgAtividadeDblClick();
  const QList<ResponsabilidadeUsuario>& Responsabilidades() const { return lista_; }

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  QList<ResponsabilidadeUsuario> lista_;
};

// Shows the window modally (the messenger's shortcut and the sub-menu entry).
void AbreMinhasResponsabilidades();
