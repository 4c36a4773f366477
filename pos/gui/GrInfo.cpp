/*
 * Fills and shows the modal system information panel, where the cashier can change the sale's
 * price column and the company. The constructor fills the lists from the session; MostrarInfo then
 * sets the starting column and keeps a pointer to the caller's string, into which
 * CbTipoPrecoChange writes. Both change handlers do nothing while carregando_ is true, so the code
 * can move the combo boxes without it passing for a choice.
 */
#include "pos/gui/GrInfo.h"

#include <QDateTime>
#include <QHostAddress>
#include <QNetworkInterface>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvDateTime.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxSessaoCaixa.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// The first IPv4 address of this machine that is not the loopback.
QString ipDesteMicro() {
  // With several network cards the first address Qt lists wins; with none, the loopback address is
  // shown.
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
  return QStringLiteral("127.0.0.1");
}

}  // namespace

TGeralInfoSistema::TGeralInfoSistema(QWidget* owner) : TGeralInfoSistema(SessaoCaixaDoPrograma(), owner) {}

TGeralInfoSistema::TGeralInfoSistema(const SessaoCaixa& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("GeralInfoSistema")), sessao_(Sessao) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  // The form has to see keys before the focused control for the Enter filter below to work.
  KeyPreview = true;
  // Enter is swallowed: the panel has nothing to confirm.
  OnKeyPress = [](QObject*, QChar& Key) {
    if (Key == QChar(13)) Key = QChar();
  };
  DefineBotao(BtSaida, mrCancel, false, true);
  LbTipoPreco->setText(QStringLiteral("&Usar ") + sessao_.Config.SimboloMoeda);
  LbTipoPreco->setBuddy(CbTipoPreco);
  kv::Eventos(CbTipoPreco)->OnChange = [this](QObject* s) { CbTipoPrecoChange(s); };
  kv::Eventos(CbEmpresa)->OnChange = [this](QObject* s) { CbEmpresaChange(s); };
  kv::Eventos(this)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  FormCreate(this);
}

void TGeralInfoSistema::FormCreate(QObject*) {
  AjustaResolucao(this);
  // Filling an empty combo box selects its first entry; without the flag that could switch the
  // company to the first in the list.
  carregando_ = true;
  NumCaixa->setText(sessao_.Maquina);
  CbEmpresa->addItems(EmpresasInfo(sessao_));
  CbEmpresa->setCurrentText(sessao_.Empresa);
  CbTipoPreco->addItems(TiposPrecoInfo(sessao_.Config));
  carregando_ = false;
}

void TGeralInfoSistema::MostrarInfo(const QString& Cliente, const QString& Vendedor, QString& ColunaPreco,
                                    std::function<bool()> ComItens) {
  // The change handler writes through this pointer while the window is up, so the caller's string
  // must live until ShowModal returns.
  coluna_ = &ColunaPreco;
  comItens_ = std::move(ComItens);
  NomeVendedor->setText(QStringLiteral(" ") + Vendedor);
  NomeCliente->setText(QStringLiteral(" ") + Cliente);
  const ColunaPrecoInfo c = ColunaPrecoInicialInfo(
      ColunaPreco, [this, &Cliente] { return CarregaPagamentoCliente(sessao_, Cliente).ColunaPrecoAtual; },
      sessao_.Config.TipoPrecoAplicar);
  carregando_ = true;
  indice_ = c.Indice;
  CbTipoPreco->setCurrentIndex(c.Indice);
  CbTipoPreco->setEnabled(c.Habilitado);
  carregando_ = false;
  // Written even when the cashier changes nothing: a starting index of 2 leaves "2" in the sale.
  ColunaPreco = QString::number(c.Indice);
  for (QLabel* l :
       {NomeUsuario, NomeVendedor, NomeCliente, NumCaixa, IpServidor, IpCliente, VersaoMySql, VersaoSistema, Horario}) {
    kv::DefineCorControle(l, sessao_.Aparencia.Cor);
    kv::DefineCorFonteControle(l, sessao_.Aparencia.CorFonte);
  }
  NomeUsuario->setText(sessao_.Apelido());
  IpServidor->setText(IpDoServidor);
  IpServidor->setVisible(!IpDoServidor.trimmed().isEmpty());
  LbIpServidor->setVisible(!IpDoServidor.trimmed().isEmpty());
  IpCliente->setText(ipDesteMicro());
  VersaoMySql->setText(VersaoBancoInfo(sessao_));
  Horario->setText(RelogioDaLoja(sessao_.Rede).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  // The :: reaches the global version text, since the plain name here is the label.
  VersaoSistema->setText(::VersaoSistema);
  ShowModal();
}

void TGeralInfoSistema::CbTipoPrecoChange(QObject*) {
  if (carregando_ || !coluna_) return;
  // Once the sale has items the choice is put back: on a move from 1 to 3 the box returns to 1 and
  // the caller's string stays "1". The flag keeps that reset from running this handler again.
  if (comItens_ && comItens_()) {
    carregando_ = true;
    CbTipoPreco->setCurrentIndex(indice_);
    carregando_ = false;
    MostraMensagem(TextoTipoPrecoRecusado(sessao_.Apelido()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                   0, 0, CbTipoPreco);
    return;
  }
  indice_ = CbTipoPreco->currentIndex();
  *coluna_ = QString::number(indice_);
}

// The panel's own sessao_ is not updated here, so it keeps the company it was built with.
void TGeralInfoSistema::CbEmpresaChange(QObject*) {
  if (carregando_ || CbEmpresa->currentText().isEmpty()) return;
  // The workstation's company until the program ends or another is chosen.
  DefineEmpresaLogada(CbEmpresa->currentText());
}

void MostraInfoCaixa(const QString& Cliente, const QString& Vendedor, QString& ColunaPreco) {
  // The temporary session lives until this call returns, which covers the reference held by the
  // item check.
  MostraInfoCaixa(SessaoCaixaDoPrograma(), Cliente, Vendedor, ColunaPreco);
}

void MostraInfoCaixa(const SessaoCaixa& Sessao, const QString& Cliente, const QString& Vendedor, QString& ColunaPreco) {
  TGeralInfoSistema info(Sessao);
  // An EAbort ends the panel quietly, with ColunaPreco keeping what was written before it; other
  // exceptions reach the caller.
  try {
    info.MostrarInfo(Cliente, Vendedor, ColunaPreco, [&Sessao] { return VendaComItensInfo(Sessao); });
  } catch (const EAbort&) {
  }
}
