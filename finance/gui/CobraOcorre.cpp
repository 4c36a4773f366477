/*
 * Collects one occurrence about a debt in a modal window and saves it through IncluiOcorrencia.
 * The constructor fills the list of kinds; Incluir shows the debt's data, keeps Base as the
 * starting record and waits in ShowModal. BtSigaClick completes a copy of that record from the
 * fields: a refusal leaves the window open for correction, while success stores the number that
 * Incluir returns after the window closes.
 */
#include "finance/gui/CobraOcorre.h"
#include "finance/gui/Cobra.h"

#include <QLocale>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvControles.h"

TFrmCobraOcorre::TFrmCobraOcorre(QWidget* owner, const SessaoFinanceiro& Sessao)
    : TForm(owner, QStringLiteral("FrmCobraOcorre")), sessao_(Sessao) {
  setupUi(this);
  KeyPreview = true;
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EdDataHora->SetEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
  // The kinds of occurrence of the table.
  TZQuery q(Sessao.Rede);
  q.SQL.Add(QStringLiteral("select recno,ocorrencia from taboco order by ocorrencia"));
  q.Open();
  EdOcorrencia->addItem(QString());
  // Kept parallel to the combo: index 0 is the blank entry with id 0, so the first row read takes
  // index 1 in both.
  kinds_ << 0;
  for (q.First(); !q.Eof(); q.Next()) {
    EdOcorrencia->addItem(q.Fields(1)->AsString());
    kinds_ << q.Fields(0)->AsInteger();
  }
  kv::Eventos(BtSiga)->OnClick = [this](QObject*) { BtSigaClick(); };
  kv::Eventos(BtOcorrenciaSair)->OnClick = [this](QObject*) { Close(); };
  OnKeyDown = [this](QObject*, int& Key, TShiftState) {
    if (Key == VK_ESCAPE) {
      Key = 0;
      // Return moves on like Tab, except in EdObs, where it must still break the line.
      Close();
    } else if (Key == VK_RETURN && !EdObs->hasFocus()) {
      Key = 0;
      focusNextChild();
    }
  };
  OnClose = [](QObject*, TCloseAction& a) { a = caFree; };
}

int TFrmCobraOcorre::Incluir(const NovaOcorrencia& Base, const QDate& Vencimento, Currency Valor) {
  base_ = Base;
  EdEmpresa->setText(Base.Empresa);
  EdVencimento->setText(Vencimento.toString(QStringLiteral("dd/MM/yyyy")));
  EdValor->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(static_cast<double>(Valor), 'f', 2));
  EdDocumento->setText(Base.Documento);
  EdCliente->setText(Base.Cliente);
  EdContato->setFocus();
  ShowModal();
  return gravado_;
}

void TFrmCobraOcorre::BtSigaClick() {
  NovaOcorrencia o = base_;
  o.Contato = EdContato->text();
  o.DataHoraRetornar = EdDataHora->Text();
  // Stripping the mask edits the string itself, so a filled field is read again below; an
  // untouched "__/__/____ __:__" ends up empty.
  if (o.DataHoraRetornar.remove(QLatin1Char('_')).remove(QLatin1Char('/')).remove(QLatin1Char(':')).trimmed().isEmpty())
    o.DataHoraRetornar.clear();
  else o.DataHoraRetornar = EdDataHora->Text();
  o.Ocorrencia = EdOcorrencia->currentText();
  o.IdOcorrencia = kinds_.value(EdOcorrencia->currentIndex());
  o.Observacao = EdObs->toPlainText();
  const ResultadoOcorrencia r = IncluiOcorrencia(sessao_, o);
  if (r.Recusado()) {
    QWidget* campo = findChild<QWidget*>(r.CampoRecusado);
    AvisoCobranca(r.Recusa, QStringLiteral("Atenção"), campo);
    return;
  }
  gravado_ = r.Recno;
  Close();
}
