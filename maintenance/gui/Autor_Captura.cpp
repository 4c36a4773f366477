// The data tools window's disk capture page: the ticks revised as they change,
// and "Siga" running the capture of another installation's backup.
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalBlocker>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "maintenance/CapturaHdRegras.h"
#include "maintenance/gui/Autor.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/gui/EstContagem.h"

namespace captura = kv::capturahd;

namespace {

// A period's date as its field shows it (its blanks kept), read as the check
// reads it: a two-digit year is 20yy.
QDate dataDaCaptura(const QLineEdit* Campo) { return DataDigitadaDiaMesAno(Campo->displayText()); }

QStringList marcadosDaCaptura(const QListWidget* Lista) {
  QStringList r;
  for (int i = 0; i < Lista->count(); ++i)
    if (Lista->item(i)->checkState() == Qt::Checked) r << Lista->item(i)->text();
  return r;
}

void avisoCaptura(const QString& Texto, const QString& Tipo, TColor Cor) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), Tipo, 0, Cor, 0, 0);
}

// The full stock recount as the stock menu runs it, without its window's
// modality; true when it ran to its end (the window then arms its closing timer).
bool recontaEstoqueCaptura() {
  TFrmContagemEstoque contagem;
  contagem.MostraContagem(false, QString());
  contagem.BtSigaClick(contagem.BtSiga);
  const bool feita = contagem.TempoSaida->Enabled();
  contagem.Close();
  return feita;
}

}  // namespace

void TAutoria::ligaCaptura() {
  SigaCapturar->OnClick = [this](QObject*) { CapturarWinchester(); };
  connect(CbCaptura, &QListWidget::itemChanged, this, kv::protegido([this](QListWidgetItem*) {
            if (!revisandoCaptura_) CbCapturaClickCheck();
          }));
}

void TAutoria::CbCapturaClickCheck() {
  const captura::Revisao r = captura::RevisaMarcas(marcadosDaCaptura(CbCaptura), kv::pastaPrograma(),
                                                   dataDaCaptura(InicioWinchester));
  revisandoCaptura_ = true;
  for (int i = 0; i < CbCaptura->count(); ++i)
    if (!r.Marcados.contains(CbCaptura->item(i)->text())) CbCaptura->item(i)->setCheckState(Qt::Unchecked);
  revisandoCaptura_ = false;
  for (const QString& a : r.Avisos) avisoCaptura(a, QStringLiteral("OK"), clRed);
}

void TAutoria::CapturarWinchester() {
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), InicioWinchester->displayText(),
                     QStringLiteral("a data de Início "), InicioWinchester);
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), FimWinchester->displayText(), QStringLiteral("a data Fim "),
                     FimWinchester);
  const QString empresa = CbEmpresaWinchester->currentText().trimmed();
  if (empresa.isEmpty())
    MostraMensagem(QStringLiteral("Defina a Empresa a Capturar !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0, CbEmpresaWinchester);
  captura::PedidoCaptura pedido;
  pedido.Empresa = empresa;
  pedido.Inicio = dataDaCaptura(InicioWinchester);
  pedido.Fim = dataDaCaptura(FimWinchester);
  pedido.Itens = marcadosDaCaptura(CbCaptura);
  pedido.PastaLocal = captura::PastaArquivos(kv::pastaPrograma());

  // The window stays where it is while the alert tells the progress: a window
  // manager keeps a window moved above the screen at its top edge.
  captura::AcompanhaCaptura a;
  a.Alerta = [](const QString& Texto) {
    MostraAlerta(Texto);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  a.Vazio = [](const QString& Texto) { avisoCaptura(Texto, QStringLiteral("ERRO"), clRed); };
  a.Falha = a.Vazio;
  a.Reconta = [](const QStringList& Codigos, const QString& Empresa) {
    return RecontaProdutos(SessaoDoPrograma(), Codigos, Empresa);
  };
  a.RecontaGeral = recontaEstoqueCaptura;
  QElapsedTimer relogio;
  relogio.start();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  captura::ResultadoCaptura r;
  try {
    r = captura::CapturaEmpresa(KvDb->Rede, pedido, a);
  } catch (const captura::ECapturaOcupada& e) {
    QApplication::restoreOverrideCursor();
    MostraAlerta(QString());
    avisoCaptura(e.mensagem(), QStringLiteral("ERRO"), clRed);
    return;
  } catch (...) {
    QApplication::restoreOverrideCursor();
    MostraAlerta(QString());
    throw;
  }
  QApplication::restoreOverrideCursor();
  for (const QString& p : r.Avisos) avisoCaptura(p, QStringLiteral("OK"), clBlack);
  for (const QString& p : r.Pendentes) avisoCaptura(p, QStringLiteral("OK"), clRed);
  const QString duracao = SegundosEmHora(relogio.elapsed() / 1000);
  if (r.Ok())
    avisoCaptura(QStringLiteral("Captura concluída com Sucesso Duracao = ") + duracao + QStringLiteral(" !!!"),
                 QStringLiteral("ERRO"), clGreen);
  else
    avisoCaptura(QStringLiteral("Captura concluída com falhas, nada foi alterado em: ") + r.Falhas.join(QStringLiteral("; ")) +
                     QStringLiteral(". Verifique o Log. Duracao = ") + duracao + QStringLiteral(" !!!"),
                 QStringLiteral("ERRO"), clRed);
  resultado_ = true;
  Close();
}

bool AbreCapturaEmpresa() {
  auto* janela = new TAutoria();
  return janela->MostraAntena(QStringLiteral("LOCAL"));
}
