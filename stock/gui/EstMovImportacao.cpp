/*
 * Shows and saves the import expenses of one movement. The table CamposImportacao pairs each
 * database column with its edit, label and caption setting, and the loops find the widgets by
 * those names, so renaming a widget on the form drops it from them. The values last read stay in
 * lido_, which saving uses both to keep unseen decimals and as the state before the change.
 */
#include "stock/gui/EstMovImportacao.h"

#include <cmath>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvCor.h"
#include "platform/KvCurrency.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvOciosoTela.h"

TEstoqueMovimentoImportacao::TEstoqueMovimentoImportacao(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueMovimentoImportacao")), sessao_(Sessao) {
  setupUi(this);
  BtGravar->OnClick = [this](QObject*) { BtGravarClick(); };
  BtSaida->OnClick = [this](QObject*) { Close(); };
  KeyPreview = true;
  OnKeyPress = [](QObject*, QChar& k) { kv::VirgulaDoTecladoNumerico(k); };
  // A blank caption setting hides the label only: its amount can still be typed.
  const QHash<QString, QString> sped = importacaomov::LegendasSped(sessao_.Rede());
  // An entry without a setting name keeps the caption drawn on the form.
  for (const importacaomov::CampoImportacao& c : importacaomov::CamposImportacao())
    if (QLabel* l = findChild<QLabel*>(QString::fromLatin1(c.Rotulo)); l && *c.Config) {
      const QString t = importacaomov::LegendaDoRotulo(sped, c.Config, c.Legenda);
      l->setText(t);
      l->setVisible(!t.isEmpty());
    }
  AjustaResolucao(this);
  adjustSize();  // the window takes the size of its panel
  // Keys and mouse moves in the window keep the idle timer from running out.
  kv::ReiniciaOciosoNaTela(this);
}

void TEstoqueMovimentoImportacao::mostra() {
  // Needs recno_ set beforehand. The amounts are shown with two decimals, so the edits may hold
  // less than lido_ does.
  lido_ = importacaomov::LeDespesas(sessao_.Base, recno_);
  for (const importacaomov::CampoImportacao& c : importacaomov::CamposImportacao())
    if (QLineEdit* e = findChild<QLineEdit*>(QString::fromLatin1(c.Edit)))
      e->setText(FormatFloat(QStringLiteral("#,##0.00"), lido_.value(QString::fromLatin1(c.Coluna)).toDouble()));
}

void TEstoqueMovimentoImportacao::MostraImportacao(const QString& Recno) {
  recno_ = Recno;
  // Comes before the caption, which takes the number and company from lido_.
  mostra();
  SetCaption(QStringLiteral(" Despesas de Importação [") + lido_.value(QStringLiteral("numero")).toString() +
             QStringLiteral(" - ") + lido_.value(QStringLiteral("empresa")).toString() + u']');
  MostraAlerta(QString());
  DbImp01->setFocus();
  ShowModal();
}

// Reads every field before writing, so one refused number saves nothing: its field takes the focus
// and false is returned. A blank field counts as zero.
bool TEstoqueMovimentoImportacao::BtGravarClick() {
  ValoresLinha depois;
  for (const importacaomov::CampoImportacao& c : importacaomov::CamposImportacao()) {
    QLineEdit* e = findChild<QLineEdit*>(QString::fromLatin1(c.Edit));
    if (!e) continue;
    const NumeroDigitado n = LeNumeroDigitado(e->text().trimmed().isEmpty() ? QStringLiteral("0") : e->text().trimmed());
    if (!n.Valido) {
      QLabel* l = findChild<QLabel*>(QString::fromLatin1(c.Rotulo));
      MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), l ? l->text() : QString::fromUtf8(c.Legenda), n),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      e->setFocus();
      return false;
    }
    // An amount left as shown keeps the stored value, to the last place.
    const QString col = QString::fromLatin1(c.Coluna);
    const double antes = lido_.value(col).toDouble();
    // With 12.3456 stored the field shows 12,35. Left alone, it reads as 12.35, equal to the
    // stored value rounded to cents, and 12.3456 is kept; typing 12,40 stores 12.40.
    depois.insert(col, Currency(n.Valor) == Currency(std::round(antes * 100) / 100) ? lido_.value(col) : QVariant(n.Valor));
  }
  importacaomov::GravaDespesas(sessao_.Base, recno_, lido_, depois);
  // Reads the row again, so a second save in the same window compares with what is now stored.
  mostra();
  return true;
}
