#include "fiscal/nfce/NFCeReenvio.h"
#include "fiscal/nfce/NFCeRegras.h"

#include <QCoreApplication>
#include <QPointer>
#include <atomic>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/KvTimer.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Desvio.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/nfce/NFCeAvisoEnvio.h"
#include "fiscal/nfce/NFCeContingencia.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeMenuGeralRegras.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvTimer.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfcetela {

namespace {

std::atomic<bool> emExecucao{false};

using sqltexto::q;

// A log line of the thread written by the main thread, on its connection.
void entregaLog(const QString& operacao, const QString& detalhe) {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(
        app, [operacao, detalhe] { GravaLog(operacao, detalhe); }, Qt::QueuedConnection);
}

void registraFalha(const QString& empresa, const QString& numero, const QString& erro) {
  entregaLog(QStringLiteral("EnviarNFCeContingência"),
             QStringLiteral("erro dentro desta rotina(EnviarNFCeContingencia), verifique: \nEmpresa: ") + empresa +
                 QStringLiteral("  Número: ") + numero + QStringLiteral("\n ") + erro);
}

}  // namespace

TNFCeAuto::TNFCeAuto(SessaoCaixa sessao, QString empresa) : sessao_(std::move(sessao)), empresa_(std::move(empresa)) {}

void TNFCeAuto::run() {
  // Nothing of this thread reaches a window or the program's connection.
  DefineDesvioMensagensThread(&entregaLog);
  try {
    EnviarNFCeContingencia(empresa_);
  } catch (const std::exception& e) {
    entregaLog(
        QStringLiteral("EnviarNFCeContingência"),
        QStringLiteral("erro dentro desta rotina(EnviarNFCeContingencia), verifique: ") + QString::fromUtf8(e.what()));
  }
  DefineDesvioMensagensThread({});
  emExecucao = false;
}

void TNFCeAuto::EnviarNFCeContingencia(const QString& empresa) {
  TZConnection conexao(QStringLiteral("NFCeAuto"));
  if (!sessao_.Rede) return;
  CopiaConexao(*sessao_.Rede, &conexao);
  conexao.Connect();
  // A send of the company's notes running at another workstation (or a batch
  // here) holds them: this round is left for the next.
  TTravaRede trava(NomeTravaContingenciaNFCe(empresa));
  if (!trava.Toma(&conexao)) return;
  nfce::ContextoNFCe c(&conexao);
  c.Log = &entregaLog;
  FluxoNFCe f(sessao_, true, &c);
  f.Empresa = empresa;
  f.ConfiguraComponente();
  c.PreparaNFCe(empresa, QString());
  c.KvNFCe().Configuracoes()->Geral()->FormaEmissao = teNormal;
  const QString ambiente = c.textoAmbiente();
  if (!TestaConexaoSefaz(f, 3)) return;
  // The notes of a DAV and of a service order too, their movements in "os".
  const QString onde = QStringLiteral(" from danfe") + JuncaoDoMovimento() +
                       QStringLiteral("where %1 and danfe.empresa=%2 and danfe.maquina=%3 and danfe.ambiente=%4 and "
                                      "danfe.tiponfcnfe='NFC' and ")
                           .arg(ComMovimento(), q(empresa), q(sessao_.Maquina), q(ambiente));
  auto tentou = [&c](const QString& recno) {
    c.executa(QStringLiteral("update danfe set qttentou=coalesce(qttentou,0)+1 where recno=") + q(recno));
  };

  // Offline notes: sent as they were signed, however often they were tried (an
  // offline note must still reach the authority).
  for (const QStringList& l :
       c.linhas(QStringLiteral("select danfe.recno,danfe.empresa,danfe.maquina,danfe.numero,%1,xmlx,%2")
                        .arg(ColunaDoMovimento("cliente"), ColunaDoMovimento("nf")) +
                onde + QStringLiteral("danfe.autorizacao='NFCEOFFLINE' order by danfe.recno desc limit 5"))) {
    const QString erro = ReenviaNotaOffline(f, l.value(1), l.value(2), l.value(3), l.value(4), l.value(5), ambiente);
    if (!erro.isEmpty()) registraFalha(l.value(1), l.value(3), erro);
    tentou(l.value(0));
  }

  // Pending notes: the authority is asked first; one it does not know is built
  // and sent again.
  for (const QStringList& l :
       c.linhas(QStringLiteral("select danfe.recno,%1 recnovenda,danfe.empresa,danfe.maquina,danfe.numero,%2,xmlx,"
                               "%3,%4")
                        .arg(ColunaDoMovimento("recno"), ColunaDoMovimento("cliente"), ColunaDoMovimento("nf"),
                             TabelaDoMovimentoJuntado()) +
                onde +
                QStringLiteral("coalesce(danfe.qttentou,0)<5 and danfe.autorizacao='Pendente Autorização' "
                               "order by danfe.recno desc limit 5"))) {
    // A note being issued at this workstation now is pending until its answer:
    // left to its issue. A row settled meanwhile needs no attempt.
    if (EmissaoNFCeEmAndamento() || c.valor(QStringLiteral("select autorizacao from danfe where recno=") +
                                            q(l.value(0))) != u"Pendente Autorização")
      continue;
    try {
      f.ConsultaVenda(l.value(1), l.value(8));
      if (c.valor(QStringLiteral("select autorizacao from danfe where recno=") + q(l.value(0))) ==
          u"Pendente Autorização") {
        c.CarregaXmlNFCe(l.value(6));
        if (f.CarregaVendaReenvio(l.value(2), l.value(4), l.value(5), QStringLiteral("codigo"))) {
          f.ListaDocumento();
          f.CriarEnviar(false);
        }
      }
    } catch (const EAbort&) {
      registraFalha(l.value(2), l.value(4), QStringLiteral("envio interrompido"));
    } catch (const std::exception& e) {
      registraFalha(l.value(2), l.value(4), QString::fromUtf8(e.what()));
    }
    try {
      f.ConsultaVenda(l.value(1), l.value(8));
    } catch (...) {
    }
    tentou(l.value(0));
  }
}

void VerificaReenvioNFCe(const SessaoCaixa& Sessao) {
  if (!Sessao.Rede || emExecucao || LoteContingenciaEmExecucao() || nfcemenu::LoteContingenciaMenu()) return;
  const QString recno = kvschema::Valor(
      Sessao.Rede,
      QStringLiteral("select danfe.recno from danfe") + JuncaoDoMovimento() +
          QStringLiteral("where %1 and danfe.empresa=%2 and coalesce(danfe.qttentou,0)<5 and danfe.maquina=%3 and "
                         "((danfe.autorizacao='NFCEOFFLINE') or  (danfe.autorizacao='Pendente Autorização' and "
                         "coalesce(danfe.qttentou,0)<5)) and danfe.tiponfcnfe='NFC' order by danfe.recno desc limit 1")
              .arg(ComMovimento(), q(Sessao.Empresa), q(Sessao.Maquina)));
  if (recno.isEmpty()) return;
  emExecucao = true;
  try {
    auto* t = new TNFCeAuto(Sessao, Sessao.Empresa);
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    // On the main thread once the thread is done: whoever shows the counts reads them again.
    QObject::connect(t, &QThread::finished, QCoreApplication::instance(),
                     [empresa = Sessao.Empresa] { AvisoEnvioNFCe::AvisaFimDoEnvio(empresa); });
    t->start();
  } catch (const std::exception& e) {
    emExecucao = false;
    if (!Sessao.Config.poyntativo)
      MostraMensagem(QStringLiteral("Erro ao tentar enviar de forma automática as NFCe, verifique: \n") +
                         QString::fromUtf8(e.what()),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
  }
}

bool ReenvioNFCeEmExecucao() { return emExecucao; }

bool AguardaReenvioNFCe(int limiteMs) {
  return kv::AguardaAte([] { return !emExecucao; }, limiteMs);
}

void IniciaReenvioNFCe(TKvTempo& tempo) {
  tempo.Servicos.VerificaReenvioNFCe = [] { VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma())); };
  tempo.NFCeReenvioX->SetEnabled(emitirnfcefinalvenda);
}

}  // namespace nfcetela
