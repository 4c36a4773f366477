#pragma once
// The supervisor release: another user lets the logged user do an operation he
// may not do alone (a discount above the limit, a deletion ...). The shared
// opener LiberacaoSupervisor (common/gui) creates it once the program installs
// it (InstalaLiberacaoSupervisor). The rules are in app/GrLiberarSenhaRegras.h.
#include <QString>

#include "app/GrLiberarSenhaRegras.h"
#include "app/ui_GrLiberarSenha.h"
#include "platform/KvCor.h"
#include "platform/gui/KvForm.h"

class TSenhaLiberacao : public TForm, public Ui::TSenhaLiberacao {
  Q_OBJECT
public:
  explicit TSenhaLiberacao(QWidget* owner = nullptr);

  // Asks for the release of the operation Titulo guarded by the right Direito (or
  // "SUPERVISOR"): Detalhe goes into every log line; a preset Mensagem is shown
  // read-only to the releaser, who holds the right as always; Desconto is
  // the discount asked for (0: none); PedeMotivo shows the reason panel. True when
  // released. A logged user who holds the right himself is released without the
  // dialog unless a reason is asked.
  bool LiberacaoAutorizacao(const QString& Titulo, const QString& Direito, const QString& Detalhe,
                            const QString& Mensagem, double Desconto, TColor Cor, bool PedeMotivo);

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void AutorizacaoSenhaSigaClick(QObject* Sender);
  bool Liberado() const { return liberado_; }
  // The login of the user who released the last operation asked (empty: refused).
  const QString& Liberador() const { return liberador_; }

  // Who asks and where the users are read (the session of the asking routine;
  // empty: the program's login and connection).
  ContextoLiberacao Contexto;

private:
  QString quem() const;  // the user who asks
  // Enter in the field (or a value typed on the touch keypad over it): the user
  // list moves to the password, the password to an editable reason or confirms,
  // the reason confirms.
  void segue(QWidget* Campo);
  // The user list drops down by itself when its field takes the focus.
  void abreListaUsuarios();
  bool eventFilter(QObject* Objeto, QEvent* Evento) override;
  // A click in the password or the reason opens the touch keypad beside it.
  void tecladoNoCampo(QWidget* Campo);
  bool liberado_ = false;
  bool focaSenha_ = false;  // the dialog opens on the password (the logged user preset)
  int respostasErradas_ = 0;  // wrong answers to this dialog's challenge
  QString direito_;
  QString liberador_;
};

// Installs the dialog as the one LiberacaoSupervisor opens; a routine of a
// session (the till's road) has it ask as the session's user, on its connection.
void InstalaLiberacaoSupervisor();
