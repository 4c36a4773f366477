#pragma once
// The satisfaction surveys " Pesquisa de satisfação " (TFrmKvPesquisa): the
// survey numbers, the documents of one number and their questions; a survey
// generated over the sales, orders and service orders of a period, and each
// question answered. The rules are in customers/KvPesquisaRegras.h. Opened by
// AbrePesquisaSatisfacao.
#include <QHash>

#include "customers/KvPesquisaRegras.h"
#include "customers/gui/ui_KvPesquisa.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class TFrmKvPesquisa : public TForm, public Ui::TFrmKvPesquisa {
  Q_OBJECT
public:
  explicit TFrmKvPesquisa(QWidget* owner = nullptr);

  TZQuery PesquisaGrupo;
  TDataSource DsPesquisaGrupo{&PesquisaGrupo};
  TZQuery Pesquisa;
  TDataSource DsPesquisa{&Pesquisa};
  TZQuery Perguntas;
  TDataSource DsPerguntas{&Perguntas};

  void FormShow();
  void ScrollGrupo();
  void ScrollPesquisa();
  void ScrolPergunta();
  void BtGerarPesquisaClick();
  void BtPesquisaConcluirClick();

private:
  void abreGrupos();
  void preencheModelos();
  QHash<qint64, QString> apelidos_;
  bool concluidaSelecionada_ = false;  // the selected document's survey is answered
  // The open question whose answer the answer field shows, as read (Recno 0
  // when none): what the user types there is stored when another question is
  // chosen.
  pesquisa::PerguntaLida mostrada_;
  pesquisa::PerguntaLida perguntaAtual() const;
  void guardaRespostaDeixada();
  // The document row whose remark the remark memo shows (0 when none or
  // answered), that remark as read (what the store is checked against) and as
  // the memo shows it (its own line breaks: what an untouched memo gives back);
  // the remarks this screen stored that the document list, read once, does not
  // show yet.
  qint64 obsRecno_ = 0;
  QString obsLida_, obsMostrada_;
  QHash<qint64, QString> obsGravadas_;
  void guardaObservacaoDeixada();
  void foca(const QString& Nome);
};

// The delivery screen's "Pesquisa de satisfação": an open survey screen comes
// forward maximised, else a new one is shown modally.
void AbrePesquisaSatisfacao();
