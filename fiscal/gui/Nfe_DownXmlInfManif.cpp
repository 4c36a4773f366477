#include "fiscal/gui/Nfe_DownXmlInfManif.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/NfeManifesto.h"
#include "fiscal/nfe/NfePreviaDanfe.h"
#include "platform/KvAbort.h"
#include "platform/KvRelogioLoja.h"
#include "platform/gui/KvControles.h"

namespace {
void cliqueManif(QWidget* w, kv::NotifyEvent f) { kv::Eventos(w)->OnClick = std::move(f); }
TZConnection* redeManif(const SessaoMovimento& s) { return s.Base.Rede ? s.Base.Rede : &KvDb->Rede; }
}  // namespace

TFormNfe_DownXmlManifestada::TFormNfe_DownXmlManifestada(const SessaoMovimento& Sessao, const QString& Empresa,
                                                         QWidget* owner)
    : TForm(owner, QStringLiteral("FormNfe_DownXmlManifestada")), sessao_(Sessao) {
  setupUi(this);
  setObjectName(QStringLiteral("FormNfe_DownXmlManifestada"));
  SetPosition(poScreenCenter);
  empresa_ = nfemanifesto::LeEmpresaManifesto(redeManif(sessao_), Empresa);
  kv::guarded([&] { nfeentrada::ConfiguraComponenteCaptura(comp_, empresa_.Empresa, QString(), redeManif(sessao_)); });
  DbGridXmlManif->setColumnCount(9);
  DbGridXmlManif->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("CNPJ Fornecedor"),
                                             QStringLiteral("IE"), QStringLiteral("Emissão"), QStringLiteral("Situação"),
                                             QStringLiteral("NF"), QStringLiteral("Chave"), QStringLiteral("NSU"),
                                             QStringLiteral("Manifesto")});
  DbGridXmlManif->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  const QDate hoje = AgoraNaLoja().date();
  EdtEmissaoInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
  EdtEmissaoFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));

  cliqueManif(BtnRefreshListaManifesto, [this](QObject* s) { BtnRefreshListaManifestoClick(s); });
  cliqueManif(btManifesto, [this](QObject* s) { btManifestoClick(s); });
  cliqueManif(BtSigaManifestar, [this](QObject* s) { BtSigaManifestarClick(s); });
  cliqueManif(BtSaidaPainel, [this](QObject*) {
    pnManifestoNota->hide();
    DbGridXmlManif->setFocus();
  });
  cliqueManif(BtnFiltro, [this](QObject* s) { BtnFiltroClick(s); });
  cliqueManif(BtnSigaFiltro, [this](QObject* s) { BtnSigaFiltroClick(s); });
  cliqueManif(BtnSairFiltro, [this](QObject*) {
    PnFiltro->hide();
    DbGridXmlManif->setFocus();
  });
  cliqueManif(BtSigaCapturaEntrada, [this](QObject* s) { BtSigaCapturaEntradaClick(s); });
  cliqueManif(BtSaida, [this](QObject*) { Close(); });
  cliqueManif(btnVisualizarNfe, [this](QObject* s) { btnVisualizarNfeClick(s); });
  KeyPreview = true;
  OnKeyPress = [this](QObject*, QChar& k) {
    if (k != QChar(27)) return;
    k = QChar();
    if (pnManifestoNota->isVisible()) pnManifestoNota->hide();
    else if (PnFiltro->isVisible()) PnFiltro->hide();
    else Close();
  };
  // Enter walks the row's columns, from the last back to the first.
  kv::Eventos(DbGridXmlManif)->OnKeyPress = [this](QObject*, QChar& k) {
    if (k != QChar(13) || DbGridXmlManif->currentRow() < 0) return;
    k = QChar();
    const int coluna = DbGridXmlManif->currentColumn() + 1;
    DbGridXmlManif->setCurrentCell(DbGridXmlManif->currentRow(),
                                   coluna < DbGridXmlManif->columnCount() ? coluna : 0);
  };
  MostraLista(nfemanifesto::ListaManifesto(redeManif(sessao_), empresa_.Empresa));
  AjustaResolucao(this);
}

void TFormNfe_DownXmlManifestada::MostraLista(const QList<nfemanifesto::LinhaManifesto>& l, const QString& recno) {
  linhas_ = l;
  DbGridXmlManif->setRowCount(int(l.size()));
  int atual = 0;
  for (int i = 0; i < l.size(); ++i) {
    const auto& m = l[i];
    const QStringList c{m.Empresa, m.FornecCnpj, m.FornecIe, m.DhEmi, m.Situacao, m.Nf, m.Chave, m.Nsu, m.Flag};
    const nfemanifesto::CorManifesto cor = nfemanifesto::CorDaLinha(m, i % 2 == 1);
    for (int j = 0; j < c.size(); ++j) {
      auto* it = new QTableWidgetItem(c[j]);
      if (cor.Fundo.isValid()) it->setBackground(cor.Fundo);
      if (cor.Negrito) {
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
        it->setForeground(Qt::white);
      }
      if (!cor.Legenda.isEmpty()) it->setToolTip(cor.Legenda);
      DbGridXmlManif->setItem(i, j, it);
    }
    if (!recno.isEmpty() && m.Recno == recno) atual = i;
  }
  if (!l.isEmpty()) DbGridXmlManif->setCurrentCell(atual, 0);
  SetCaption(nfemanifesto::TituloManifesto(empresa_, int(l.size())));
}

const nfemanifesto::LinhaManifesto* TFormNfe_DownXmlManifestada::LinhaAtual() const {
  const int r = DbGridXmlManif->currentRow();
  return r >= 0 && r < linhas_.size() ? &linhas_[r] : nullptr;
}

QString TFormNfe_DownXmlManifestada::recnoAtual() const {
  const auto* l = LinhaAtual();
  return l ? l->Recno : QString();
}

void TFormNfe_DownXmlManifestada::BtnRefreshListaManifestoClick(QObject*) {
  const QString recno = recnoAtual();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  kv::guarded([&] { nfemanifesto::ListarXmlDestinatario(comp_, redeManif(sessao_), sessao_.Apelido(), empresa_); });
  QApplication::restoreOverrideCursor();
  MostraLista(nfemanifesto::ListaManifesto(redeManif(sessao_), empresa_.Empresa), recno);
}

void TFormNfe_DownXmlManifestada::btManifestoClick(QObject*) {
  // The panels come centred over the window, the list staying where it is.
  pnManifestoNota->adjustSize();
  CentralizaPainel(pnManifestoNota, RbManifDestConfirmacao, width(), height(), true, QStringLiteral("N"));
}

void TFormNfe_DownXmlManifestada::BtSigaManifestarClick(QObject*) {
  using nfemanifesto::EventoManifesto;
  const EventoManifesto ev = RbManifDestDesconhecimento->isChecked() ? EventoManifesto::Desconhecimento
                             : RbManifDestCiencia->isChecked()       ? EventoManifesto::Ciencia
                                                                     : EventoManifesto::Confirmacao;
  const QString recno = recnoAtual();
  const nfemanifesto::LinhaManifesto* l = LinhaAtual();
  const std::optional<nfemanifesto::LinhaManifesto> copia = l ? std::optional(*l) : std::nullopt;
  kv::guarded([&] {
    nfemanifesto::EnviarManifestacao(comp_, redeManif(sessao_), sessao_.Apelido(), empresa_,
                                     copia ? &*copia : nullptr, ev);
  });
  pnManifestoNota->hide();
  MostraLista(nfemanifesto::ListaManifesto(redeManif(sessao_), empresa_.Empresa), recno);
  DbGridXmlManif->setFocus();
}

void TFormNfe_DownXmlManifestada::BtnFiltroClick(QObject*) {
  PnFiltro->adjustSize();
  CentralizaPainel(PnFiltro, EdtEmissaoInicio, width(), height(), true, QStringLiteral("N"));
}

void TFormNfe_DownXmlManifestada::BtnSigaFiltroClick(QObject*) {
  nfemanifesto::FiltroManifesto f;
  // As shown, with its blanks: text() drops them, and "1 /03/2026" would be the 1st.
  f.Inicio = EdtEmissaoInicio->displayText();
  f.Fim = EdtEmissaoFim->displayText();
  f.Cnpj = EdtCnpjFornecedor->text();
  f.Chave = EdtChaveNota->text();
  f.Situacao = CbSituacao->currentText();
  QString erro;
  const auto l = nfemanifesto::FiltraManifesto(redeManif(sessao_), f, &erro);
  if (!erro.isEmpty()) {
    MostraMensagem(sessao_.Apelido() + u' ' + erro + QStringLiteral(" está Incorreta, por favor Verifique."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    (erro.contains(QStringLiteral("início")) ? EdtEmissaoInicio : EdtEmissaoFim)->setFocus();
    return;
  }
  MostraLista(l);
  PnFiltro->hide();
  DbGridXmlManif->setFocus();
}

void TFormNfe_DownXmlManifestada::btnVisualizarNfeClick(QObject*) {
  const nfemanifesto::LinhaManifesto* l = LinhaAtual();
  if (!l) return;
  const QByteArray xml = l->TemXml ? nfemanifesto::XmlDaLinha(redeManif(sessao_), l->Recno) : QByteArray();
  if (xml.trimmed().isEmpty()) {
    MostraMensagem(QStringLiteral("Este registro não tem o XML presente, verifique se precisa informar a ciência / "
                                  "manifestar a nota!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    return;
  }
  QString erro;
  if (!nfetela::PreviaDanfeXml(QString::fromUtf8(xml), this, &erro))
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", o DANFE não pode ser visualizado: ") + erro,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

void TFormNfe_DownXmlManifestada::BtSigaCapturaEntradaClick(QObject*) {
  const nfemanifesto::LinhaManifesto* l = LinhaAtual();
  if (!l) return;
  const QString arquivo = nfemanifesto::ArquivoParaCompra(redeManif(sessao_), sessao_.Apelido(), *l);
  if (arquivo.isEmpty()) return;
  ArquivoCompra = arquivo;
  Close();
}

void InstalaJanelaManifesto() {
  nfemanifesto::DefineJanelaManifesto([](const QString& empresa, const SessaoMovimento* s) {
    const SessaoMovimento sessao = s ? *s : SessaoMovimentoDoPrograma(SessaoDoPrograma());
    const QString e = empresa.trimmed().isEmpty() ? sessao.Base.Empresa : empresa;
    if (e.trimmed().isEmpty()) {
      MostraMensagem(QStringLiteral("Precisa definir uma empresa para seguir!"), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clBlack, 0, 0);
      return nfemanifesto::NotaParaCompra();
    }
    // The user confirms the company (the chooser shows with two companies or more).
    QString escolhida = e;
    EscolheEmpresa(QString(), e, QString(), QString(), QString(), escolhida);
    if (escolhida.trimmed().isEmpty()) return nfemanifesto::NotaParaCompra();
    auto* f = new TFormNfe_DownXmlManifestada(sessao, escolhida);
    f->ShowModal();
    const nfemanifesto::NotaParaCompra nota{f->ArquivoCompra, escolhida};
    f->Release();
    return nota;
  });
}
