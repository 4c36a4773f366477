#pragma once
// The glass-cutting window " Corte de Vidro": the pieces typed as measurements
// (product, pieces, height, width) with their charged areas and prices, the
// cutting list printed, and the pieces handed over to the counter sale (mode "B")
// or to a stored movement document (mode "M"). The rules are in
// pos/CxGeralVidracariaRegras.h; the form only wires them.
#include <QList>

#include "app/core/SessaoCaixa.h"
#include "platform/gui/KvForm.h"
#include "pos/CxGeralVidracariaRegras.h"
#include "pos/gui/ui_CxGeralVidracaria.h"

class TVidracaria : public TForm, public Ui::TVidracaria {
  Q_OBJECT
public:
  explicit TVidracaria(const SessaoCaixa& Sessao, QWidget* owner = nullptr);

  // Keeps the arguments, reads the list and shows the window modally. Cliente is
  // the sale's customer the cutting list prints.
  // TextoTipo is the document's type as the movement screen shows it.
  void Executar(const QString& Vendedor, const QString& Modo, const QString& Tipo = QString(),
                const QString& Maquina = QString(), const QString& Numero = QString(),
                const QString& Empresa = QString(), const QString& Cliente = QString(),
                const QString& TextoTipo = QString());

  void VidroIncluirClick();
  void VidroExcluirClick();
  void VidroImprimirClick();
  void VidroLimparClick();
  // "&Cortar" and "&Orçamento".
  void VidroTransferirClick();

  const QList<LinhaVidro>& Linhas() const { return linhas_; }

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void mostra();
  void celulaMudou(QTableWidgetItem* i);
  bool postaLinha();
  void mostraLinha(int l);
  void enterNaGrade();
  // F2: the product chosen in the till's list goes into the line's code.
  void produtoF2();

  SessaoCaixa sessao_;
  QString vendedor_, modo_, cliente_;
  DocumentoVidro documento_;
  QList<LinhaVidro> linhas_;
  QList<RegraVidro> regras_;
  int pendente_ = -1;
  bool preenchendo_ = false;
  QString ultimoCodigo_, ultimaDescricao_;
};

// Opens the window over the counter sale of the session (the counter's button).
void AbreVidracariaBalcao(const SessaoCaixa& Sessao, const QString& Vendedor, const QString& Cliente);

// The movement screen's "Corte de vidro": the window over the document the user
// is on (mode "M"), its list shown again afterwards.
void InstalaVidracariaMovimento();
