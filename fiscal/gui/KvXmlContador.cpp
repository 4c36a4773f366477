/*
 * Collects the choices for an export of fiscal XML in a modal window and hands them to
 * nfetela::ExportarXmlContabil. The constructor fills the fields and wires the events; BtSigaClick
 * then copies the widgets into one request, runs the export with a progress callback and brings
 * back the folder used and the field to focus. The free function at the end registers a callback
 * that opens the window, so its opener needs no knowledge of this class.
 */
#include "fiscal/gui/KvXmlContador.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "fiscal/nfe/NfeContabilidade.h"
#include "fiscal/nfe/NfeEmissaoRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvRelogioLoja.h"
#include "platform/gui/KvControles.h"
#include "stock/UntFuncoesEstoque.h"

TFrmGerarXml::TFrmGerarXml(QWidget* owner) : TForm(owner, QStringLiteral("FrmGerarXml")) {
  setupUi(this);
  setObjectName(QStringLiteral("FrmGerarXml"));
  SetPosition(poScreenCenter);
  PreencheComboSql(CbEmpresa, EscolheConexao(&KvDb->Tmp, &KvDb->Rede), NomeTabelaMaquina(QStringLiteral("tempempresav")),
                   QStringLiteral("Descricao"), QString(), QString(), false, true);
  CbEmpresa->setCurrentIndex(CbEmpresa->findText(EmpresaLocal, Qt::MatchFixedString));
  CbExportContabNFeNFCe->addItems(nfetela::StatusContabilidade());
  EdtPathExpXmlContabil->setText(CaminhoPrograma(QStringLiteral("\\xml\\contabilidade")));
  // The suggested period runs from the first day of the shop's current month to today: on the 17th
  // it covers the 1st to the 17th.
  const QDate hoje = AgoraNaLoja().date();
  InicioEspecial->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
  FimEspecial->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  auto clique = [](QWidget* w, auto f) { kv::Eventos(w)->OnClick = f; };
  clique(BtSiga, [this](QObject* s) { BtSigaClick(s); });
  clique(SpeedButton2, [this](QObject*) { Close(); });
  clique(NewLupa, [this](QObject* s) { NewLupaClick(s); });
  // "Data início" and "Data fim" open the calendar under themselves.
  CalendarioNaLegenda(LbInicio, InicioEspecial, true);
  CalendarioNaLegenda(LbFim, FimEspecial, true);
  for (QCheckBox* c : {CkNFeXmlCont, CkNFCeXmlCont, CkExpXmSepararPorModelo, CkEmailContabilidade})
    clique(c, [this](QObject* s) { CkMarcar(s); });
  KeyPreview = true;
  // Enter runs the export and Esc closes; the key is spent, so a refusal's focus stays put.
  OnKeyPress = [this](QObject* s, QChar& k) {
    if (k == QChar(27)) {
      k = QChar();
      Close();
    } else if (k == QChar(13)) {
      k = QChar();
      BtSigaClick(s);
    }
  };
  BtSiga->setDefault(true);
  AjustaResolucao(this);
}

void TFrmGerarXml::CkMarcar(QObject*) {
  // The three marks are judged together, so each click rereads them all and writes back the
  // adjusted set. The e-mail box also arrives here but is not part of the rule.
  const nfetela::MarcasContabilidade m = nfetela::AjustaMarcasContabilidade(
      {CkNFeXmlCont->isChecked(), CkNFCeXmlCont->isChecked(), CkExpXmSepararPorModelo->isChecked()});
  CkNFeXmlCont->setChecked(m.NFe);
  CkNFCeXmlCont->setChecked(m.NFCe);
  CkExpXmSepararPorModelo->setChecked(m.Separar);
}

void TFrmGerarXml::BtSigaClick(QObject*) {
  nfetela::PedidoContabilidade p;
  p.Empresa = CbEmpresa->currentText();
  // As typed: a two-digit year is 20yy.
  p.Inicio = DataDoCampo(InicioEspecial);
  p.Fim = DataDoCampo(FimEspecial);
  p.Autorizacao = CbExportContabNFeNFCe->currentText();
  p.NFe = CkNFeXmlCont->isChecked();
  p.NFCe = CkNFCeXmlCont->isChecked();
  p.Separar = CkExpXmSepararPorModelo->isChecked();
  p.Email = CkEmailContabilidade->isChecked();
  Progresso->setValue(0);
  // Assigned only when the export returns; after one that throws, r still has its empty defaults
  // and the two tests below leave the folder and the focus alone.
  nfetela::ResultadoContabilidade r;
  kv::guarded([&] {
    r = nfetela::ExportarXmlContabil(SessaoCaixaDosGlobais(SessaoDoPrograma()), p, [this](int feito, int total) {
      Progresso->setMaximum(total);
      Progresso->setValue(feito);
      // The gauge is painted as it goes, every ten documents.
      if (feito % 10 == 0) Progresso->repaint();
    });
  });
  if (!r.Pasta.isEmpty()) EdtPathExpXmlContabil->setText(r.Pasta);
  if (!r.Foco.isEmpty())
    if (auto* w = findChild<QWidget*>(r.Foco)) w->setFocus();
}

void TFrmGerarXml::NewLupaClick(QObject*) {
  // The desktop's file manager on the folder.
  const QString pasta = EdtPathExpXmlContabil->text();
  // The folder may not exist before the first export; mkpath creates the whole path and also
  // succeeds when it is already there.
  QDir().mkpath(pasta);
  QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

void InstalaJanelaContabilidade() {
  // A fresh window is built at each opening, and Release runs after ShowModal has returned.
  nfetela::DefineJanelaContabilidade([] {
    auto* f = new TFrmGerarXml();
    f->ShowModal();
    f->Release();
  });
}
