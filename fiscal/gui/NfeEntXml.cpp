#include "fiscal/gui/NfeEntXml.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvControles.h"
#include "fiscal/gui/EstAssociaCod.h"
#include "fiscal/gui/SCConsultaNFE.h"
#include "platform/KvArquivos.h"
#include "products/gui/GradeLancamento.h"
#include "fiscal/nfe/NfeManifesto.h"
#include "fiscal/nfe/NfePreviaDanfe.h"
#include "tables/gui/Tabelas.h"

namespace {

void cliqueEntXml(QWidget* w, kv::NotifyEvent f) { kv::Eventos(w)->OnClick = std::move(f); }

// The yellow of a field being typed in, white after.
void realceEntXml(QWidget* w) {
  kv::Eventos(w)->OnEnter = [w](QObject*) { w->setStyleSheet(QStringLiteral("background-color:#FFFF80")); };
  kv::Eventos(w)->OnExit = [w](QObject*) { w->setStyleSheet(QStringLiteral("background-color:white")); };
}

}  // namespace

TNotaEntradaXml::TNotaEntradaXml(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("NotaEntradaXml")), sessao_(Sessao) {
  setupUi(this);
  setObjectName(QStringLiteral("NotaEntradaXml"));
  SetPosition(poScreenCenter);
  TZConnection* rede = sessao_.Base.Rede ? sessao_.Base.Rede : &KvDb->Rede;
  PreencheComboSql(CbEmpresa, rede, QStringLiteral("empresa"), QStringLiteral("descricao"), QString(), QString(), false,
                   true);
  CbEmpresa->setCurrentIndex(CbEmpresa->findText(sessao_.Base.Empresa, Qt::MatchFixedString));
  MostraOpcoes(nfeentrada::LeOpcoesCaptura());

  cliqueEntXml(BtSiga, [this](QObject* s) { SigaCapturaXmlClick(s); });
  cliqueEntXml(BtSaida, [this](QObject*) { Close(); });
  cliqueEntXml(BtCapturarXML, [this](QObject* s) { CapturarXMLClick(s); });
  cliqueEntXml(BtOnLine, [this](QObject* s) { CapturarXmlOnLineClick(s); });
  cliqueEntXml(BtCapturarXmlCertificado, [this](QObject* s) { BtnCapturarXmlCertificadoClick(s); });
  cliqueEntXml(BtSairChave, [this](QObject* s) { BtnSairChaveAcessoClick(s); });
  cliqueEntXml(BtEditar, [this](QObject* s) { BtEditarClick(s); });
  // A caption toggles its option; a method's caption ticks it.
  for (auto [rotulo, caixa] : {std::pair<QWidget*, QAbstractButton*>{L1, CkUsarDetalhadaExistente},
                               {L2, CkDividirMVA},
                               {L9, CkNoCadastroPreencherExtra1ComCprod}})
    cliqueEntXml(rotulo, [caixa = caixa](QObject*) { caixa->setChecked(!caixa->isChecked()); });
  for (auto [rotulo, botao] : {std::pair<QWidget*, QAbstractButton*>{L3, CkProdInterno},
                               {L4, CkProdFabrica},
                               {L5, CkFabricaEanInterno},
                               {L6, CkFabricaEanFabrica},
                               {L7, CkRelaciona},
                               {Lb_UseCertificado, RbDowMetodoDireto},
                               {Lb_SemCertificado, RbDowMetodoMontado}})
    cliqueEntXml(rotulo, [botao = botao](QObject*) {
      if (botao->isEnabled()) botao->setChecked(true);
    });
  for (QWidget* w : {static_cast<QWidget*>(CbEmpresa), static_cast<QWidget*>(EdNomeXml),
                     static_cast<QWidget*>(EdtChaveDeAcesso)})
    realceEntXml(w);
  cliqueEntXml(btnVisualizarNfe, [this](QObject* s) { btnVisualizarNfeClick(s); });
  cliqueEntXml(btManifesto, [this](QObject* s) { btnManifDestConfOpClick(s); });
  KeyPreview = true;
  OnKeyPress = [this](QObject*, QChar& k) {
    if (k == QChar(27)) {
      k = QChar();
      if (pnChaveAcesso->isVisible()) BtnSairChaveAcessoClick(nullptr);
      else Close();
    }
  };
  BtSiga->setDefault(true);
  AjustaResolucao(this);
}

nfeentrada::OpcoesCaptura TNotaEntradaXml::LerDadosTela() const {
  nfeentrada::OpcoesCaptura o;
  using nfeentrada::BuscaProduto;
  o.Busca = CkRelaciona->isChecked()            ? BuscaProduto::Relaciona
            : CkFabricaEanFabrica->isChecked()  ? BuscaProduto::FabricaEanFabrica
            : CkFabricaEanInterno->isChecked()  ? BuscaProduto::FabricaEanInterno
            : CkProdFabrica->isChecked()        ? BuscaProduto::ProdFabrica
                                                : BuscaProduto::ProdInterno;
  o.UsarDetalhadaExistente = CkUsarDetalhadaExistente->isChecked();
  o.DividirMVA = CkDividirMVA->isChecked();
  o.Extra1ComCprod = CkNoCadastroPreencherExtra1ComCprod->isChecked();
  return o;
}

void TNotaEntradaXml::MostraOpcoes(const nfeentrada::OpcoesCaptura& o) {
  using nfeentrada::BuscaProduto;
  CkProdInterno->setChecked(o.Busca == BuscaProduto::ProdInterno);
  CkProdFabrica->setChecked(o.Busca == BuscaProduto::ProdFabrica);
  CkFabricaEanInterno->setChecked(o.Busca == BuscaProduto::FabricaEanInterno);
  CkFabricaEanFabrica->setChecked(o.Busca == BuscaProduto::FabricaEanFabrica);
  CkRelaciona->setChecked(o.Busca == BuscaProduto::Relaciona);
  CkUsarDetalhadaExistente->setChecked(o.UsarDetalhadaExistente);
  CkDividirMVA->setChecked(o.DividirMVA);
  CkNoCadastroPreencherExtra1ComCprod->setChecked(o.Extra1ComCprod);
}

void TNotaEntradaXml::SigaCapturaXmlClick(QObject*) {
  nfeentrada::PedidoCompraXml p;
  p.Empresa = CbEmpresa->currentText();
  p.Arquivo = EdNomeXml->text();
  p.Opcoes = LerDadosTela();
  nfeentrada::PerguntasCompraXml q;
  q.IncluirFinanceiro = [this] {
    return MostraMensagem(sessao_.Apelido() +
                              QStringLiteral(", Deseja incluir o financeiro em contas à pagar referênte a esta nota?"),
                          QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) == u"SIM";
  };
  q.VoltarGrade = [this] {
    return MostraMensagem(sessao_.Apelido() +
                              QStringLiteral(", a grade não foi distribuída definida para este item! Deseja voltar e "
                                             "completar as informações da grade?"),
                          QStringLiteral("Responda"), QStringLiteral("?"), 0, clBlack, 0, 0) == u"SIM";
  };
  // The entry window steps aside (minimised) while the association is worked
  // on, and comes back however it ends.
  q.Associar = [this](const TNFe& n, const nfeassocia::FiltroAssociacao& f, const nfeassocia::OpcoesAssociacao& o) {
    struct Minimizada {
      QWidget* j;
      Qt::WindowStates antes;
      ~Minimizada() { j->setWindowState(antes); }
    } minimizada{this, windowState()};
    setWindowState(minimizada.antes | Qt::WindowMinimized);
    auto* w = new TFormAssociaCod(sessao_.Base.Rede ? sessao_.Base.Rede : &KvDb->Rede, sessao_.Apelido());
    w->ArquivoXml = EdNomeXml->text();
    const bool r = w->AssociarProdutos(n, f, o);
    w->Release();
    return r;
  };
  // Each distribution is written by the grid window in its own transaction.
  q.DistribuiGrade = [](const QString& recno, const QString& codigo, const QString& empresa, const QString& numero,
                        double qtde) {
    ChamadaGrade c;
    c.IdVendaDet = recno;
    c.Codigo = codigo;
    c.Empresa = empresa;
    c.Numero = numero;
    c.Qtde = qtde;
    c.Tipo = QStringLiteral("2");
    auto* g = new TGradeLancamento();
    const QString r = g->AbrirCamposGrade(c);
    g->Release();
    return r != u"0";
  };
  q.Progresso = [](int, int) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  nfeentrada::ResultadoCompraXml r;
  kv::guarded([&] { r = nfeentrada::LancaCompraXml(sessao_, p, q); });
  QApplication::restoreOverrideCursor();
  if (r.Feito) {
    Numero = r.Numero;
    Close();
    return;
  }
  if (!r.Foco.isEmpty())
    if (auto* w = findChild<QWidget*>(r.Foco)) w->setFocus();
}

void TNotaEntradaXml::CapturarXMLClick(QObject*) {
  if (CbEmpresa->currentText().trimmed().isEmpty()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", selecione uma empresa para continuar!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    CbEmpresa->setFocus();
    return;
  }
  QDir().mkpath(nfeentrada::PastaXmlCompra());
  const QString arquivo = kv::DialogoAbrirArquivo(
      QStringLiteral("Selecione a NFE de compra"),
      QStringLiteral("Arquivos XML (*.XML *.xml);;Todos os Arquivos (*.*)"), nfeentrada::PastaXmlCompra());
  if (!arquivo.isEmpty()) EdNomeXml->setText(arquivo);
  EdNomeXml->setFocus();
}

void TNotaEntradaXml::btnVisualizarNfeClick(QObject*) {
  QDir().mkpath(nfeentrada::PastaXmlCompra());
  const QString arquivo = kv::DialogoAbrirArquivo(
      QStringLiteral("Selecione a NFE de compra"),
      QStringLiteral("Arquivos XML (*.XML *.xml);;Todos os Arquivos (*.*)"), nfeentrada::PastaXmlCompra());
  if (arquivo.isEmpty()) return;
  QFile f(arquivo);
  QString erro;
  if (!f.open(QIODevice::ReadOnly)) erro = QStringLiteral("Não foi possível ler o arquivo ") + arquivo;
  else {
    // Bounded before it is read, as the posting reads it.
    const QByteArray bytes = nfeentrada::LeArquivoXmlCompra(f, &erro);
    if (erro.isEmpty() && nfetela::PreviaDanfeXml(QString::fromUtf8(bytes), this, &erro, CbEmpresa->currentText()))
      return;
  }
  MostraMensagem(sessao_.Apelido() + QStringLiteral(", o DANFE não pode ser visualizado: ") + erro,
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

void TNotaEntradaXml::CapturarXmlOnLineClick(QObject*) {
  // The key panel comes centred over the window, leaving the capture panel as it is.
  pnChaveAcesso->adjustSize();
  CentralizaPainel(pnChaveAcesso, EdtChaveDeAcesso, width(), height(), true, QStringLiteral("N"));
}

void TNotaEntradaXml::BtnSairChaveAcessoClick(QObject*) {
  pnChaveAcesso->hide();
  EdNomeXml->setFocus();
}

void TNotaEntradaXml::BtnCapturarXmlCertificadoClick(QObject*) {
  const QString empresa = CbEmpresa->currentText().trimmed();
  if (empresa.isEmpty()) {
    MostraMensagem(QStringLiteral("Selecione uma empresa antes de continuar!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
    pnChaveAcesso->hide();
    CbEmpresa->setFocus();
    return;
  }
  if (EdtChaveDeAcesso->text().trimmed().isEmpty()) {
    MostraMensagem(QStringLiteral("Favor preencher a chave de acesso!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
    EdtChaveDeAcesso->setFocus();
    return;
  }
  if (RbDowMetodoMontado->isChecked()) {
    // Without a certificate: the note is rebuilt from the national portal's page.
    const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\XmlCompra\\"));
    QDir().mkpath(pasta);
    const QString chave = EdtChaveDeAcesso->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    TFSCConsultaNFeResposta resposta;
    ConsultarNFePortal(chave, pasta, resposta);
    BringToFront();
    if (!resposta.Sucesso) {
      // Nothing was written: there is nothing to post.
      MostraMensagem(resposta.Mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
      EdtChaveDeAcesso->setFocus();
      return;
    }
    EdNomeXml->setText(QDir(pasta).filePath(chave + QStringLiteral(".XML")));
    pnChaveAcesso->hide();
    SigaCapturaXmlClick(nullptr);
    return;
  }
  BtCapturarXmlCertificado->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString arquivo;
  kv::guarded([&] { arquivo = nfeentrada::BaixaXmlPorChave(sessao_, empresa, EdtChaveDeAcesso->text()); });
  QApplication::restoreOverrideCursor();
  if (!arquivo.isEmpty()) {
    MostraMensagem(QStringLiteral("Arquivo baixado para o seguinte caminho: ") + arquivo, QStringLiteral("Sucesso"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
    EdNomeXml->setText(arquivo);
  } else {
    MostraMensagem(QStringLiteral("Não foi possível baixar o XML! Lembre-se de que o fornecimento do XML é do seu "
                                  "fornecedor!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
  }
  BtCapturarXmlCertificado->setEnabled(true);
  pnChaveAcesso->hide();
  EdNomeXml->setFocus();
}

void TNotaEntradaXml::btnManifDestConfOpClick(QObject*) {
  // The entry steps aside while the manifest window is open.
  const Qt::WindowStates antes = windowState();
  setWindowState(antes | Qt::WindowMinimized);
  const nfemanifesto::NotaParaCompra nota = nfemanifesto::MostrarNFeDestinadas(CbEmpresa->currentText(), &sessao_);
  setWindowState(antes);
  BringToFront();
  if (nota.Arquivo.isEmpty()) return;
  // The note chosen there is entered by the relate method, for the company the
  // manifest was confirmed for.
  const int empresa = CbEmpresa->findText(nota.Empresa, Qt::MatchFixedString);
  if (empresa >= 0) CbEmpresa->setCurrentIndex(empresa);
  EdNomeXml->setText(nota.Arquivo);
  CkRelaciona->setChecked(true);
  SigaCapturaXmlClick(nullptr);
}

void TNotaEntradaXml::BtEditarClick(QObject*) {
  // The window steps aside while the whole relation table is open.
  const Qt::WindowStates antes = windowState();
  setWindowState(antes | Qt::WindowMinimized);
  kv::guarded([] { (new TTabelasAdmin())->EditarCodOrigFornec(QStringLiteral("M")); });
  setWindowState(antes);
  BringToFront();
}

QString TNotaEntradaXml::NotaEletronicaCompra(QWidget* chamador) {
  QPointer<QWidget> c = chamador;
  const Qt::WindowStates antes = c ? c->windowState() : Qt::WindowStates();
  if (c) c->setWindowState(antes | Qt::WindowMinimized);
  ShowModal();
  if (c) c->setWindowState(antes);
  return Numero;
}

void InstalaJanelaEntradaXml() {
  nfeentrada::DefineJanelaEntradaXml([](const nfeentrada::AberturaEntradaXml& a) {
    const SessaoMovimento s = a.Sessao ? *a.Sessao : SessaoMovimentoDoPrograma(SessaoDoPrograma());
    auto* f = new TNotaEntradaXml(s);
    if (!a.Empresa.isEmpty()) f->CbEmpresa->setCurrentIndex(f->CbEmpresa->findText(a.Empresa, Qt::MatchFixedString));
    if (!a.Arquivo.isEmpty()) f->EdNomeXml->setText(a.Arquivo);
    if (a.Executar) {
      f->CkRelaciona->setChecked(true);
      f->SigaCapturaXmlClick(nullptr);
      if (!f->Numero.isEmpty()) {
        const QString n = f->Numero;
        f->Release();
        return n;
      }
    }
    const QString n = f->NotaEletronicaCompra(a.Chamador);
    f->Release();
    return n;
  });
}
