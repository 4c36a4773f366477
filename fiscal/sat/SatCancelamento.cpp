#include "fiscal/sat/SatCancelamento.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/sat/KvSAT.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvFiscalUtil.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using sqltexto::q;

std::function<void()>& falhaEstornoSat() {
  static std::function<void()> f;
  return f;
}

void avisoCancelamentoSat(const TrabalhoSat& t, const QString& texto, TColor cor, bool grava = true, int tempo = 0) {
  MostraMensagem(t.Sessao.Apelido() + texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, cor, tempo, 0, nullptr,
                 grava);
}

// Why a document kept in a sale's CF-e row cannot be read (empty when it was
// read): one that does not load, one without a key, a key that is no access
// key (unless ChaveFora is empty: a key of any form then reads). Documento is
// the component's CFe or CFeCanc, cleared and loaded here.
template <class Documento>
QString falhaDoGuardadoSat(Documento& Doc, const QString& Xml, const QString& Nao, const QString& ChaveFora = {}) {
  try {
    Doc.Clear();
    Doc.CarregarXML(Xml);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  if (Doc.infCFe.Id.trimmed().isEmpty()) return Nao;
  if (!ChaveFora.isEmpty() && !KvSATChaveDeArquivo(Doc.infCFe.Id)) return ChaveFora + QStringLiteral(": \"%1\"").arg(Doc.infCFe.Id);
  return QString();
}

// The sale's stored CF-e that could not be read (Motivo): nothing is done with it.
void avisoCFeIlegivel(const TrabalhoSat& t, const QString& Motivo) {
  avisoCancelamentoSat(
      t, QStringLiteral(", o CF-e guardado desta venda não pode ser lido (%1). Consulte o CF-e no SAT.").arg(Motivo),
      clRed);
}

void erroImpressaoSat(const TrabalhoSat& t, const QString& operacao, const QString& Empresa, const QString& Numero) {
  MostraMensagem(t.Sessao.Apelido() + QStringLiteral(", no momento estou aguardando o témino da impressão, quando a "
                                                     "impressora terminar a impressão tecle enter ou clique em OK!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 15, 0);
  GravaLog(t.Autor(), operacao,
           QStringLiteral(" Empresa [%1] Número venda: [%2]\r\nA impressora teve muitos dados para sua "
                          "impressão, por esse motivo deve o sistema ter entrado em TIME-OUT, apresentando "
                          "a mensagem para o operador informando a ele para aguardar a impressão terminar "
                          "para prosseguir. Se isso não for feito porderá acontecer da impressão não sair "
                          "completa")
               .arg(Empresa, Numero));
}

// Reads the configuration, makes the table when missing and initialises the device.
bool iniciaSat(TrabalhoSat& t, const QString& Empresa) {
  TZConnection* rede = t.Sessao.Rede;
  t.Config = LeConfiguracaoSat(Empresa);
  if (!ExisteArquivoMySql(rede, QStringLiteral("select recno from DanfeCFe limit 1")) && GenericoDb)
    GenericoDb->CriaDanfeCFe(nullptr, rede);
  t.Empresa = Empresa;
  AplicaConfiguracaoSat(t.Config, t.Sat);
  t.Sat.Inicializar();
  return t.Sat.Inicializado();
}

// Copies rows of Origem into Destino (see kvschema::SqlCopiaLinhas).
void copiaLinhasSat(TZConnection* rede, const QString& origem, const QString& destino, const QString& onde,
                    const QList<std::pair<QString, QString>>& troca) {
  rede->ExecuteDirect(kvschema::SqlCopiaLinhas(rede, origem, destino, onde, troca));
}

// The sale's reversal after its cancellation was stored, in one transaction.
void estornaVendaSat(const TrabalhoSat& t, const QString& Empresa, const QString& Numero, const QString& RecnoDanfe) {
  TZConnection* rede = t.Sessao.Rede;
  const bool os = Numero.contains(QLatin1String("OS-"));
  const QString cabecalho = os ? QStringLiteral("os") : QStringLiteral("venda");
  const QString itens = os ? QStringLiteral("osdet") : QStringLiteral("vendadet");
  const QString emp = QStringLiteral(" and empresa=") + q(Empresa);
  ExecutaLancamento([&] {
    // The sale as it stands now, locked: one another workstation reversed
    // meanwhile (its number changed) is not reversed again.
    TZQuery trava(rede);
    AbreConsultaParametros(&trava, rede,
                           QStringLiteral("select recno,cliente,placa,valorfidelidade from ") + cabecalho +
                               QStringLiteral(" where numero=:n and empresa=:e order by recno limit 1 for update"),
                           {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}});
    if (trava.IsEmpty())
      throw ERecusaLancamento(QStringLiteral(", a venda [") + Numero +
                              QStringLiteral("] já foi estornada em outra estação: nada foi alterado aqui."));
    const QStringList venda{trava.Fields(0)->AsString(), trava.Fields(1)->AsString(), trava.Fields(2)->AsString()};
    const Currency bonus(trava.Fields(3)->AsFloat());
    // Drawn in the posting, once the sale is found still to reverse: a sale
    // reversed elsewhere, or a failure below, takes no number from the counter.
    QString erroNumero;
    const QString cv = ProximoNumero(SorteioNumero{rede, NumeracaoMultiEmpresa, t.Sessao.Maquina, t.Sessao.Apelido()},
                                     Empresa, QStringLiteral("CV"), QStringLiteral("Venda"), &erroNumero);
    if (cv.isEmpty())
      throw EKvErro(QStringLiteral("não foi possível gerar o número da venda cancelada: ") + erroNumero);
    // Only this sale's own entries: 123 reaches neither 1234's nor another customer's.
    const QString proprias = CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d"));
    ExcluiLancamentosComRateio(
        rede, QStringLiteral("Cliente=:c and ") + proprias + QStringLiteral(" and empresa=:e"),
        {{QStringLiteral("c"), venda.value(1)}, {QStringLiteral("d"), Numero}, {QStringLiteral("e"), Empresa}});
    ExecutaSqlLancamento(QStringLiteral("delete from caixa where ") + proprias + QStringLiteral(" and empresa=:e"),
                         {{QStringLiteral("d"), Numero}, {QStringLiteral("e"), Empresa}}, rede);
    if (falhaEstornoSat()) falhaEstornoSat()();
    // The documents it takes along, on their rows locked here: checked before
    // the device was asked, but a reversal asked for again after one that did
    // not end, or another workstation issuing one of their NF-e meanwhile,
    // passed no check. The CF-e is cancelled; the reversal waits for that
    // note's cancellation.
    if (const QString comNota = LigadoDaVendaComNota(rede, Empresa, Numero); !comNota.isEmpty())
      throw ERecusaLancamento(
          QStringLiteral(", o SAT cancelou a venda [%1] mas o estorno do movimento não foi concluído: existe Nota "
                         "Fiscal Eletrônica associada ao movimento vinculado [%2], cancele primeiro a nota dele e "
                         "peça o cancelamento da venda de novo para concluí-lo.")
              .arg(Numero, comNota));
    // So with a delivery scheduled meanwhile (read on its row held).
    if (!RecusaEntregaDoDocumento(rede, QString(), QStringLiteral("cancelar"), Empresa, Numero, true).isEmpty())
      throw ERecusaLancamento(
          QStringLiteral(", o SAT cancelou a venda [%1] mas o estorno do movimento não foi concluído: existe entrega "
                         "associada ao movimento, exclua primeiro a entrega e peça o cancelamento da venda de novo "
                         "para concluí-lo.")
              .arg(Numero));
    // The return of the order's exchange goes as a sale's does: its goods and
    // serials taken back out and its till row gone, in this posting.
    if (os && venda.value(2).startsWith(QLatin1String("DV")))
      ExcluiDevolucaoDaVenda(rede, venda.value(2), Empresa, Numero, t.Autor());
    EstornaSaldoItem(itens, Numero, Empresa, -1);
    rede->ExecuteDirect(QStringLiteral("delete from grademovimento where numero=%1%2").arg(q(Numero), emp));
    EstornaSeriaisVenda(Empresa, QString(), QString(), itens, Numero);
    // Undone, it leaves its number: what its note kept beside it goes.
    ExcluiDadosDaNotaDoMovimento(rede, cabecalho, Empresa, Numero);
    if (!os) {
      // The internal entries and exits the till wrote for the sale's goods of
      // another company's stock go too, each company's stock given back.
      ExcluiInternosDoDocumento(rede, InternosDoDocumento(rede, Empresa, Numero));
      // And the return of the goods the customer gave back in it, with its
      // stock and its till row.
      ExcluiTrocaDaVenda(rede, Empresa, Numero, t.Autor());
      // And the loyalty bonus it spent, back to its customer.
      DevolveBonusDaVenda(rede, Empresa, Numero);
      rede->ExecuteDirect(QStringLiteral("update venda set numero=%1,tipo='C',placa=%2 where recno=%3")
                              .arg(q(cv), q(Numero), q(venda.value(0))));
      rede->ExecuteDirect(QStringLiteral("update vendadet set Numero=%1,Tipo='C' where numero=%2%3")
                              .arg(q(cv), q(Numero), emp));
    } else {
      // The loyalty bonus the service order spent, back to its customer: the
      // order goes and its cancelled copy spends none.
      DevolveBonusFidelidade(rede, venda.value(1), Numero, bonus);
      const QString onde = QStringLiteral("numero=") + q(Numero) + emp;
      copiaLinhasSat(rede, QStringLiteral("os"), QStringLiteral("venda"), onde,
                     {{QStringLiteral("numero"), q(cv)}, {QStringLiteral("tipo"), QStringLiteral("'C'")},
                      {QStringLiteral("placa"), q(Numero)}});
      // The service order's items become the cancelled copy's before they go.
      copiaLinhasSat(rede, QStringLiteral("osdet"), QStringLiteral("vendadet"), onde,
                     {{QStringLiteral("numero"), q(cv)}, {QStringLiteral("tipo"), QStringLiteral("'C'")}});
      rede->ExecuteDirect(QStringLiteral("delete from os where ") + onde);
      rede->ExecuteDirect(QStringLiteral("delete from osdet where ") + onde);
    }
    rede->ExecuteDirect(QStringLiteral("update DanfeCFe set numero=%1 where recno=%2").arg(q(cv), q(RecnoDanfe)));
  }, rede);
}

void imprimeCancelamentoSat(TrabalhoSat& t, const QString& Empresa, const QString& Numero) {
  try {
    if (t.ConfigurarImpressao) t.ConfigurarImpressao();
    t.Sat.ImprimirExtratoCancelamento();
  } catch (const std::exception&) {
    erroImpressaoSat(t, QStringLiteral("SAT-Impressão Cancelamento"), Empresa, Numero);
  }
}

// A bound of the period as the masked field gives it: a date whose time was left
// blank is the day's first minute at the start and its last minute at the end;
// 0 when the text is no date or its time is typed in part.
TDateTime limiteDoPeriodoSat(const QString& texto, bool fim) {
  bool hora = false;
  const QDateTime d = DataHoraDigitada(texto, &hora);
  if (!d.isValid()) return 0;
  const QDateTime limite = hora || !fim ? d : QDateTime(d.date(), QTime(23, 59));
  return TextoParaDataHora(limite.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

}  // namespace

namespace kv::teste {
void defineFalhaEstornoSat(std::function<void()> f) { falhaEstornoSat() = std::move(f); }
}  // namespace kv::teste

bool CancelarVendaSat(TrabalhoSat& t, const QString& Empresa, const QString& Numero) {
  if (!iniciaSat(t, Empresa)) return false;
  TZConnection* rede = t.Sessao.Rede;
  TKvSAT& sat = t.Sat;
  const QString ambiente = t.Config.TextoAmbiente();
  const QStringList l = kvschema::Linha(
      rede, QStringLiteral("select recno,cliente,xmlautorizado,xmlvenda,xmlcancelado,datahora from DanfeCFe where "
                           "numero=%1 and empresa=%2 and ambiente=%3 order by recno limit 1")
                .arg(q(Numero), q(Empresa), q(ambiente)));
  if (l.isEmpty()) {
    avisoCancelamentoSat(t, QStringLiteral(", não foi encontrado xml gerado e autorizado pelo SAT, verifique!"),
                         clYellow);
    return false;
  }
  const QString recno = l.value(0), autorizado = l.value(2), cancelado = l.value(4), dataHora = l.value(5);
  if (!cancelado.trimmed().isEmpty()) {
    // A cancellation stored while its sale still has the sale's number: the
    // reversal did not happen; it is done now, without a second command.
    if (!Numero.startsWith(QLatin1String("CV"))) {
      try {
        estornaVendaSat(t, Empresa, Numero, recno);
      } catch (const ERecusaLancamento& e) {
        avisoCancelamentoSat(t, e.mensagem(), clRed);
        return false;
      } catch (const std::exception& e) {
        GravaLog(t.Autor(), QStringLiteral("SAT-ERRO"),
                 QStringLiteral("Estorno do cancelamento da venda [%1] não concluído: %2")
                     .arg(Numero, QString::fromUtf8(e.what())));
        throw;
      }
      GravaLog(t.Autor(), QStringLiteral("SAT-VENDA CANCELADA"),
               QStringLiteral("Concluído o estorno do cancelamento de SAT da empresa[%1] e Número[%2].")
                   .arg(Empresa, Numero));
      return true;
    }
    if (MostraMensagem(
            t.Sessao.Apelido() + QStringLiteral(", a venda encontra-se cancelada deseja realizar a impressão ?"),
            QStringLiteral("Responda"), QStringLiteral("?"), 0, clYellow, 10, 0) == u"SIM") {
      // A cancellation kept as the device gave it, unread, has nothing to print.
      // The same reading the cancellation's answer had: a document whose key
      // is no access key was not read then, and is not printed now.
      const QString ilegivel =
          falhaDoGuardadoSat(sat.CFeCanc, cancelado, QStringLiteral("não é um CF-e de cancelamento"),
                             QStringLiteral("chave do cancelamento fora do padrão"));
      if (!ilegivel.isEmpty()) {
        avisoCancelamentoSat(t,
                             QStringLiteral(", o cancelamento guardado desta venda não pode ser lido (%1). Consulte "
                                            "o CF-e no SAT.")
                                 .arg(ilegivel),
                             clRed);
        return false;
      }
      if (!autorizado.trimmed().isEmpty()) sat.CFe.CarregarXML(autorizado);
      const QString chave = sat.CFeCanc.infCFe.chCanc;
      GravaLog(t.Autor(), QStringLiteral("SAT-CANCELADA REIMPRESSÃO"),
               QStringLiteral("reimpressão do cancelamento de SAT [%1] Número [%2] Chave [%3] \r\n (%3)")
                   .arg(Empresa, Numero, chave));
      imprimeCancelamentoSat(t, Empresa, Numero);
    }
    return true;
  }
  if (autorizado.trimmed().isEmpty()) return false;
  // A sale whose authorisation answer could not be read keeps what the device
  // gave, with no moment of its own: its CF-e cannot be cancelled from here (no
  // key to ask for, no moment for the tolerance), which the cashier is told. A
  // CF-e read whose key is of another form goes to the device, which knows it by
  // that key and answers for it.
  QString ilegivel = falhaDoGuardadoSat(sat.CFe, autorizado, QStringLiteral("não é um CF-e de venda"));
  if (ilegivel.isEmpty() && dataHora.trimmed().isEmpty()) ilegivel = QStringLiteral("sem o momento da emissão");
  if (!ilegivel.isEmpty()) {
    avisoCFeIlegivel(t, ilegivel);
    return false;
  }
  // The device dates the CF-e (and its register row) in its state's local time: the
  // server's instant is taken in that zone, whatever zone the server and this computer
  // run in.
  const QTimeZone fuso =
      kvfiscal::FusoDoEstado(CodigoParaUF(kvfiscal::SomenteDigitos(sat.CFe.infCFe.Id).left(2).toInt()));
  const TDateTime emitido = TextoParaDataHora(kvschema::Valor(
      rede, QStringLiteral("select date_format(DataHora,'%d/%m/%Y %H:%i:%s') from DanfeCFe where recno=%1").arg(q(recno))));
  const int minutos = int(std::floor((AgoraServidor(rede, fuso).DataHora - emitido) * 24 * 60 + 1e-6));
  if (minutos >= 30) {
    avisoCancelamentoSat(t,
                         QStringLiteral(", este movimento já ultrapassou a tolerância de 30min para o seu "
                                        "cancelamento!\r\nRegistrado às ") +
                             dataHora,
                         clRed, false, 15);
    return false;
  }
  // The sale is reversed with its internal documents and its exchange's
  // return, a service order with its exchange's return: one holding an NF-e
  // of its own is not deleted with it. Told before the device is asked,
  // nothing cancelled.
  if (const QString r = RecusaNotaDosLigadosDaVenda(rede, Empresa, Numero, QString(), false); !r.isEmpty()) {
    avisoCancelamentoSat(t, r, clRed);
    return false;
  }
  // Nor one a delivery is scheduled for: its goods would go back to stock
  // while the driver still has them to deliver.
  if (const QString r = RecusaEntregaDoDocumento(rede, QString(), QStringLiteral("cancelar"), Empresa, Numero, false);
      !r.isEmpty()) {
    avisoCancelamentoSat(t, r, clRed);
    return false;
  }
  sat.CFe2CFeCanc();
  const QString pedido = sat.CFeCanc.GerarXML(true);
  QString chave = sat.CFeCanc.infCFe.chCanc;
  GravaLog(t.Autor(), QStringLiteral("SAT-Preparar Cancelamento"),
           QStringLiteral("Carregando XML para cancelamento SAT Empresa [%1] Número [%2] Chave [%3] ")
               .arg(Empresa, Numero, sat.CFe.infCFe.Id));
  if (chave.trimmed().isEmpty()) {
    sat.CFeCanc.CarregarXML(pedido);
    chave = sat.CFeCanc.infCFe.chCanc;
  }
  const QString resposta = sat.CancelarUltimaVenda(chave, pedido);
  if (sat.Resposta.codigoDeRetorno != 7000) {
    avisoCancelamentoSat(t,
                         QStringLiteral(", não foi possível cancelar verifique!Código Retorno Erro: %1 | %2 | %3")
                             .arg(sat.Resposta.codigoDeErro)
                             .arg(sat.Resposta.mensagemRetorno, sat.Resposta.mensagemSEFAZ),
                         clRed);
    return false;
  }
  // An answer of a cancellation done whose document cannot be read (no document
  // field, one that is no Base64, a document that does not load) still cancels the
  // sale: the device will not cancel the CF-e a second time. What it gave is kept
  // (the document as decoded, else the answer itself), with no moment of its own.
  const QString falha = sat.FalhaRespostaCancelamento;
  t.Recebido = falha.isEmpty()                              ? sat.CFeCanc.ObterXML()
               : !sat.XmlRespostaCancelamento.isEmpty() ? sat.XmlRespostaCancelamento
                                                        : resposta;
  // The cancellation exists in the device: stored first, by itself.
  {
    TZQuery z(rede);
    z.SQL.SetText(QStringLiteral("update DanfeCFe set xmlcancelado=:xml,DataHoraCancel=%1,ambiente=%2 where "
                                 "recno=%3")
                      .arg(falha.isEmpty() ? DataHoraSql(DataHoraParaTexto(sat.CFeCanc.Ide.DataHora))
                                           : QStringLiteral("null"),
                           q(ambiente), q(recno)));
    z.ParamByName(QStringLiteral("xml"))->SetAsString(t.Recebido);
    z.ExecSQL();
  }
  GravaLog(t.Autor(), QStringLiteral("SAT-VENDA CANCELADA"),
           QStringLiteral("Realizado cancelamento de SAT e todos os registros atrelados a empresa[%1] e Número[%2]. "
                          "Chave [%3] \r\n (%3)")
               .arg(Empresa, Numero, sat.CFe.infCFe.Id) +
               (falha.isEmpty() ? QString()
                                : QStringLiteral("\r\nA resposta do cancelamento não foi lida: %1\r\nResposta: %2")
                                      .arg(falha, resposta)));
  try {
    estornaVendaSat(t, Empresa, Numero, recno);
  } catch (const ERecusaLancamento& e) {
    avisoCancelamentoSat(t, e.mensagem(), clRed);
    return false;
  } catch (const std::exception& e) {
    avisoCancelamentoSat(t,
                         QStringLiteral(", o SAT cancelou a venda [%1] mas o estorno do movimento não foi concluído: "
                                        "%2\r\nPeça o cancelamento da venda de novo para concluí-lo.")
                             .arg(Numero, QString::fromUtf8(e.what())),
                         clRed);
    GravaLog(t.Autor(), QStringLiteral("SAT-ERRO"),
             QStringLiteral("Estorno do cancelamento da venda [%1] não concluído: %2")
                 .arg(Numero, QString::fromUtf8(e.what())));
    return false;
  }
  if (!falha.isEmpty()) {
    // Nothing read to print: the cashier is told what the sale keeps.
    avisoCancelamentoSat(t,
                         QStringLiteral(", o SAT cancelou a venda [%1] e ela foi estornada, mas não foi possível ler a "
                                        "resposta do cancelamento: %2. O que o equipamento devolveu está guardado no "
                                        "CF-e da venda; não cancele esta venda de novo, consulte o CF-e no SAT.")
                             .arg(Numero, falha),
                         clRed);
    return true;
  }
  imprimeCancelamentoSat(t, Empresa, Numero);
  return true;
}

void ReimprimirExtratoSat(TrabalhoSat& t, const QString& Empresa, bool Resumido, const QString& Numero) {
  if (!iniciaSat(t, Empresa)) return;
  const QStringList l = kvschema::Linha(
      t.Sessao.Rede, QStringLiteral("select recno,xmlautorizado,xmlvenda from DanfeCFe where numero=%1 and "
                                    "empresa=%2 and ambiente=%3 order by recno limit 1")
                         .arg(q(Numero), q(Empresa), q(t.Config.TextoAmbiente())));
  if (l.isEmpty()) {
    avisoCancelamentoSat(t,
                         QStringLiteral(", não foi encontrado xml gerado e autorizado pelo SAT para ser reimpresso, "
                                        "verifique!"),
                         clYellow, false);
    return;
  }
  if (!l.value(2).trimmed().isEmpty()) t.VendaEnviar = l.value(2);
  if (l.value(1).trimmed().isEmpty()) return;
  // As at its emission, the extract is printed only from a CF-e read: what the
  // device gave for an answer that could not be read is no extract.
  if (const QString ilegivel = falhaDoGuardadoSat(t.Sat.CFe, l.value(1), QStringLiteral("não é um CF-e de venda"));
      !ilegivel.isEmpty()) {
    avisoCFeIlegivel(t, ilegivel);
    return;
  }
  t.Recebido = l.value(1);
  t.log(QStringLiteral("Carregado XML para reimpressão"));
  GravaLog(t.Autor(), QStringLiteral("SAT-VENDA Reimpressão"),
           QStringLiteral("reimpressão SAT Empresa [%1] Número [%2] Chave "
                          "[%3] ")
               .arg(Empresa, Numero, t.Sat.CFe.infCFe.Id));
  try {
    if (t.ConfigurarImpressao) t.ConfigurarImpressao();
    Resumido ? t.Sat.ImprimirExtratoResumido() : t.Sat.ImprimirExtrato();
  } catch (const std::exception&) {
    erroImpressaoSat(t, QStringLiteral("SAT-Impressão"), Empresa, Numero);
  }
}

bool ExportaContingenciaSat(const SessaoPrograma& Sessao, const QString& Empresa, const QString& Inicio,
                            const QString& Fim, const QString& Ambiente) {
  const auto erro = [&](const QString& t) {
    MostraMensagem(Sessao.Apelido() + t, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  };
  // Only a field left wholly empty is no date; one typed in part (" 5/03/2026",
  // "00/03/2026") is read whole or refused naming its field.
  if (DataNaoDigitada(Inicio) || DataNaoDigitada(Fim))
    return erro(QStringLiteral(", quando escolher o período defina o início e fim para prosseguir!"));
  const TDateTime inicio = limiteDoPeriodoSat(Inicio, false), fim = limiteDoPeriodoSat(Fim, true);
  if (inicio <= 0) return erro(QStringLiteral(", a data inicial do período não é válida, verifique!"));
  if (fim <= 0) return erro(QStringLiteral(", a data final do período não é válida, verifique!"));
  if (Empresa.trimmed().isEmpty()) return erro(QStringLiteral(", defina o nome da empresa associada ao movimento!"));
  const QList<QStringList> linhas = kvschema::Linhas(
      Sessao.Rede, QStringLiteral("select chv_cfe,recno from DanfeCFe where datahora>=%1 and datahora<=%2 and "
                                  "ambiente=%3 and empresa=%4 order by recno")
                       .arg(DataHoraSql(DataHoraParaTexto(inicio)), DataHoraFimSql(DataHoraParaTexto(fim).left(16)),
                            q(Ambiente), q(Empresa)));
  // A sale the SAT authorised whose answer could not be read keeps no moment of
  // its own: it is of the period by the day its row was written, and is told.
  TZQuery semMomento(Sessao.Rede);
  AbreConsultaParametros(&semMomento, Sessao.Rede,
                         QStringLiteral("select count(*) from DanfeCFe where DataHora is null and data>=:ini and "
                                        "data<=:fim and ambiente=:amb and empresa=:emp and "
                                        "coalesce(trim(xmlautorizado),'')<>''"),
                         {{QStringLiteral("ini"), DataSqlSemAspas(DataHoraParaTexto(inicio).left(10))},
                          {QStringLiteral("fim"), DataSqlSemAspas(DataHoraParaTexto(fim).left(10))},
                          {QStringLiteral("amb"), Ambiente},
                          {QStringLiteral("emp"), Empresa}});
  int naoLidos = semMomento.IsEmpty() ? 0 : semMomento.Fields(0)->AsInteger();
  if (linhas.isEmpty() && naoLidos == 0) return erro(QStringLiteral(", nenhum movimento para esse período!"));
  const QString pasta = CaminhoPrograma(QStringLiteral("\\xml\\CFe"));
  QDir().mkpath(pasta);
  // A row the SAT never authorised (no key, no authorised XML) has no file of its
  // own: it is left out and counted, never written as an empty "AD.xml" that the
  // next such row replaces; an authorised one whose answer was not read (its XML
  // kept, no key of its own) is left out and told apart.
  int semCFe = 0, copiados = 0;
  for (const QStringList& l : linhas) {
    const QString xml =
        kvschema::Valor(Sessao.Rede, QStringLiteral("select xmlautorizado from DanfeCFe where recno=") + q(l.value(1)));
    if (xml.trimmed().isEmpty()) {
      ++semCFe;
      continue;
    }
    if (SoNumeros(l.value(0)).isEmpty()) {
      ++naoLidos;
      continue;
    }
    ++copiados;
    const QString arquivo = pasta + QStringLiteral("/AD") + SoNumeros(l.value(0)) + QStringLiteral(".xml");
    QString texto = xml;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    if (!texto.isEmpty() && !texto.endsWith(QLatin1String("\r\n"))) texto += QStringLiteral("\r\n");
    if (!GravaArquivoInteiro(arquivo, texto.toUtf8())) return erro(QStringLiteral(", não foi possível gravar ") + arquivo);
  }
  QStringList avisos;
  if (semCFe > 0)
    avisos << QStringLiteral("%1 movimento(s) do período sem CF-e autorizado pelo SAT não foi(ram) copiado(s).")
                  .arg(semCFe);
  if (naoLidos > 0)
    avisos << QStringLiteral("%1 venda(s) do período autorizada(s) pelo SAT cuja resposta não pôde ser lida não "
                             "foi(ram) copiada(s): consulte o CF-e no SAT.")
                  .arg(naoLidos);
  const QString fora = avisos.join(QStringLiteral("\r\n"));
  if (copiados == 0) return erro(QStringLiteral(", nenhum CF-e autorizado para esse período: ") + fora);
  MostraMensagem(Sessao.Apelido() + QStringLiteral(", arquivo(s) copiado(s) para o seguinte caminho: \r\n") + pasta +
                     (fora.isEmpty() ? QString() : QStringLiteral("\r\n") + fora),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, fora.isEmpty() ? clGreen : clYellow, 0, 0);
  return true;
}
