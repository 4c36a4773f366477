// NF-e cancellation and number voiding. The cancellation event
// goes first; the settlement of the movement is then one posting (receivables
// and till rows, the items back to stock, the copies under the "CV" and new
// numbers, grids, serials, and the danfe row's number and status), the numbers
// drawn just before it. A failure leaves the movement as it was.
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/NFCeCancelamento.h"
#include "fiscal/nfce/NFCeInutilizacao.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfe/NfeEmissaoRegras.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "platform/KvAbort.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfetela {

namespace {

// Whether the movement's header (in Tabela) and its NF-e's row are still under
// the movement's number, read under lock in the cancellation's posting.
bool movimentoAindaNoNumero(TZConnection* rede, const QString& tabela, const ParametrosSql& chave) {
  return !sql::Valor(rede, QStringLiteral("select recno from %1 where numero=:n and empresa=:e for update").arg(tabela),
                     chave)
              .isEmpty() &&
         !sql::Valor(rede,
                     QStringLiteral("select recno from danfe where numero=:n and empresa=:e and tiponfcnfe='NFE' "
                                    "for update"),
                     chave)
              .isEmpty();
}

QString numeroCancelamento(const SorteioNumero& quem, const QString& empresa, const QString& tipo,
                           const QString& tabela) {
  QString erro;
  const QString n = ProximoNumeroConexao(quem, empresa, tipo, tabela, &erro);
  if (n.isEmpty())
    // Told as any failure of the settlement: the note is cancelled at the
    // authority by now, and cancelling it again finishes the movement.
    throw EKvErro(QStringLiteral("não foi possível gerar um número do tipo ") + tipo + u' ' + erro);
  return n;
}

}  // namespace

QString FluxoNFe::ConfereCancelamento() {
  if (!ApagarNota && !ManterNota) {
    Mensagem(QStringLiteral("Define se a venda deve ser mantida ou não !!!"), QStringLiteral("Atenção"),
             QStringLiteral("OK"));
    return QStringLiteral("CkManterNota");
  }
  if (MotivoCancelamento.trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Motivo do concelamento não pode ficar em branco !!!"), QStringLiteral("Atenção"),
             QStringLiteral("ERRO"));
    return QStringLiteral("EdMotivoCancelamento");
  }
  return QString();
}

bool FluxoNFe::CancelamentoSiga() {
  if (!ConfereCancelamento().isEmpty()) return false;
  Estado.Modo = QStringLiteral("Cancelar");
  const QString empresa = Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa;
  const QString numero = Doc.EdtNumeroDocumento.isEmpty() ? Numero : Doc.EdtNumeroDocumento;
  Lista.Abre(SqlListaDanfeNFe(QStringLiteral("empresa=:empresa and numero=:numero and tiponfcnfe='NFE'")),
             {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}});
  Lista.Atual = Lista.Quantidade() > 0 ? 0 : -1;
  if (Lista.Atual < 0) {
    Mensagem(Msg(QStringLiteral(", não foi encontrado um danfe para o movimento [") + numero + u']'),
             QStringLiteral("Cancelamento"), QStringLiteral("OK"));
    return false;
  }
  const LinhaRegistro l = Lista.Linha(0);
  CarregarXmlNota(sql::Valor(rede_, QStringLiteral("select xmlx from danfe where recno=:recno"),
                             {{QStringLiteral("recno"), l.Recno}}));
  if (Mensagem(Msg(QStringLiteral(", tem certeza que deseja cancelar a nota fiscal [ ") + l.NotaFiscal +
                   QStringLiteral(" ] associado ao movimento de número [ ") + l.Numero + QStringLiteral(" ] ? ")),
               QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM")
    return false;
  return CancelarNotaFiscalNFE(l.Numero, l.Empresa);
}

bool FluxoNFe::CancelarNotaFiscalNFE(const QString& numeroMov, const QString& empresaMov) {
  const QString n = numeroMov.trimmed(), e = empresaMov.trimmed();
  if (n.isEmpty() || e.isEmpty()) {
    Mensagem(Msg(QStringLiteral(", para o cancelamento é necessário ter a empresa e o número do documento, "
                                "verifique!")),
             QStringLiteral("Cancelamento"), QStringLiteral("OK"));
    return false;
  }
  ConfigurarComponenteNFe();
  const QStringList reg = sql::Linha(rede_,
                                     QStringLiteral("select recno,autorizacao,danfe,xmlx,notafiscal from danfe where "
                                                    "numero=:numero and empresa=:empresa and tiponfcnfe='NFE' order "
                                                    "by recno limit 0,1"),
                                     {{QStringLiteral("numero"), n}, {QStringLiteral("empresa"), e}});
  if (reg.isEmpty()) {
    Mensagem(Msg(QStringLiteral(", não foi encontrado um danfe para o movimento [") + n + u']'),
             QStringLiteral("Cancelamento"), QStringLiteral("OK"));
    return false;
  }
  const QString recno = reg.value(0), xml = reg.value(3), notaFiscal = reg.value(4);
  const QString estadoNota = reg.value(1).trimmed();
  // A row already cancelled still under a live movement's number is a
  // cancellation whose settlement was held (a linked document's note in the
  // way, a failure): the authority holds the event, so it goes straight to the
  // settlement. Under a cancelled movement there is nothing left to settle: it
  // would be reversed a second time. A denied note, settled with no event,
  // stays "Denegada" under the cancelled movement its settlement left it on.
  if ((estadoNota == u"Cancelada" || estadoNota == u"Denegada") &&
      sql::Valor(rede_,
                 QStringLiteral("select tipo from %1 where numero=:n and empresa=:e limit 1")
                     .arg(MovimentoOrdemServico(n) ? QStringLiteral("os") : QStringLiteral("venda")),
                 {{QStringLiteral("n"), n}, {QStringLiteral("e"), e}})
              .trimmed() == u"C") {
    Mensagem(Msg(QStringLiteral(", o movimento [") + n + QStringLiteral("] da nota fiscal [") + notaFiscal +
                 QStringLiteral("] já é um movimento cancelado: não há o que cancelar.")),
             QStringLiteral("Cancelamento"), QStringLiteral("OK"));
    return false;
  }
  bool cancelada = estadoNota == u"Denegada" || estadoNota == u"Cancelada";
  QString xmlCancelado;
  // A sale not kept goes with its internal documents and its exchange's
  // return: one of them holding an NF-e of its own, which the authority holds,
  // is not deleted with it. Told before the event is sent, nothing cancelled.
  if (ApagarNota && !MovimentoOrdemServico(Doc.EdtNumeroDocumento.isEmpty() ? n : Doc.EdtNumeroDocumento))
    if (const QString r = RecusaNotaDosLigadosDaVenda(rede_, e, n, Apelido(), true); !r.isEmpty()) {
      Mensagem(r, QStringLiteral("Cancelamento"), QStringLiteral("OK"));
      return false;
    }
  // Nor one a delivery is scheduled for: its goods would go back to stock
  // while the driver still has them to deliver.
  if (ApagarNota)
    if (const QString r = RecusaEntregaDoDocumento(rede_, Apelido(), QStringLiteral("cancelar"), e, n, false);
        !r.isEmpty()) {
      Mensagem(r, QStringLiteral("Cancelamento"), QStringLiteral("OK"));
      return false;
    }
  if (!cancelada) {
    if (MotivoCancelamento.size() < 15) {
      Mensagem(QStringLiteral("Preencha pelo menos 15 caracteres no motivo do cancelamento!"),
               QStringLiteral("Cancelamento"), QStringLiteral("OK"));
      // The panel comes back with the motive typed, to be completed.
      CampoPedido = QStringLiteral("EdMotivoCancelamento");
      return false;
    }
    if (avisaSemCertificado(e)) return false;
    TKvNFe& nfe = *nfe_;
    TRetInfEvento ret;
    try {
      CarregarXmlNota(xml);
      TNFeStatusServico& st = *nfe.WebServices().StatusServico;
      if (!st.ExecutarChamada()) throw EKvErro(st.Mensagem);
      nfe.EventoNFe.Evento.Clear();
      nfe.EventoNFe.idLote = 1;
      TInfEvento& ev = nfe.EventoNFe.Evento.New()->InfEvento;
      ev.dhEvento = TextoParaDataHora(AgoraNFCe()) - 3.0 / (24 * 60);
      ev.tpEvento = teCancelamento;
      ev.detEvento.xJust = MotivoCancelamento;
      nfe.EnviarEvento(1);
      Respostas = nfe.WebServices().EnvEvento->RetornoServico;
      MostrarRespostaXml();
      ret = nfe.EventoNFe.Evento.Items(0)->RetInfEvento;
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception& ex) {
      Mensagem(QString::fromUtf8(ex.what()), QStringLiteral("Cancelamento"), QStringLiteral("OK"));
      return false;
    }
    // Registered (135), or registered out of time (155): the note is cancelled
    // at the authority either way, and its event goes into the row.
    if (TKvNFe::CstatCancelada(ret.cStat)) {
      // The authority's answer is in the answer pane; the user is told once, by
      // the success message at the end.
      // The row tells the note is cancelled at once, whatever happens to the
      // movement: a settlement held or failed is asked for again without a
      // second event.
      xmlCancelado = nfcetela::XmlComCancelamento(xml, ret.XML);
      sql::Executa(rede_,
                   QStringLiteral("update danfe set xmlx_cancelado=:xml,autorizacao='Cancelada' where recno=:recno"),
                   {{QStringLiteral("xml"), xmlCancelado.toUtf8()}, {QStringLiteral("recno"), recno}});
      cancelada = true;
    } else if (ret.cStat == 573) {
      Mensagem(QStringLiteral("O documento encontra-se cancelado na sefaz: ") + ret.xMotivo,
               QStringLiteral("Cancelamento"), QStringLiteral("OK"));
      cancelada = Mensagem(Msg(QStringLiteral(", deseja continuar e realizar o cancelamento no movimento de "
                                              "estoque?")),
                           QStringLiteral("Responda-me"), QStringLiteral("?")) == u"SIM";
      if (!cancelada) {
        // The user gives up: the panel is left as its "Saída" leaves it.
        CampoPedido = QStringLiteral("CancelamentoSaida");
        return false;
      }
      // The event the lost answer held, asked of the authority by the key: the
      // row is cancelled with it, or not at all (a row "Cancelada" goes straight
      // to the movement next time, and its cancellation would never be kept).
      QString erro;
      const QString evento =
          nfcetela::CancelamentoRegistradoNaSefaz(nfe, SoNumeros(reg.value(2)).left(44), erro);
      if (evento.isEmpty()) {
        Mensagem(Msg(QStringLiteral(", a nota fiscal [") + notaFiscal +
                     QStringLiteral("] está cancelada na Sefaz, mas o XML do cancelamento não pôde ser obtido: ") +
                     erro +
                     QStringLiteral(". Nada foi alterado: cancele a nota novamente para buscá-lo e concluir o "
                                    "movimento.")),
                 QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
      }
      xmlCancelado = nfcetela::XmlComCancelamento(xml, evento);
      sql::Executa(rede_,
                   QStringLiteral("update danfe set xmlx_cancelado=:xml,autorizacao='Cancelada' where recno=:recno"),
                   {{QStringLiteral("xml"), xmlCancelado.toUtf8()}, {QStringLiteral("recno"), recno}});
    }
    if (!cancelada) {
      GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"),
               (ManterNota ? QStringLiteral("Usuário Cancelou nota e optou por manter o movimento. [número ")
                           : QStringLiteral("Usuário Cancelou nota e optou por excluir o movimento. [número ")) +
                   n + QStringLiteral("] [Empresa ") + e + QStringLiteral("] [NF ") + notaFiscal + u']');
      Mensagem(Msg(QStringLiteral(", não foi possível cancelar : ") + ret.xMotivo), QStringLiteral("Atenção"),
               QStringLiteral("OK"));
      return false;
    }
  }
  GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"),
           (ManterNota ? QStringLiteral("Usuário Cancelou nota e optou por manter o movimento. [número ")
                       : QStringLiteral("Usuário Cancelou nota e optou por excluir o movimento. [número ")) +
               n + QStringLiteral("] [Empresa ") + e + QStringLiteral("] [NF ") + notaFiscal + u']');

  // The settlement, one posting: its numbers are drawn in it once the movement
  // is found still to settle, so a settlement made at another workstation, or
  // one that fails, takes no number from the counters.
  const bool manter = !ApagarNota;
  const bool os = MovimentoOrdemServico(manter ? n : (Doc.EdtNumeroDocumento.isEmpty() ? n : Doc.EdtNumeroDocumento));
  SorteioNumero quem = SorteioDaSessao(sessao_);
  quem.Conexao = rede_;
  QString novo, cv;
  const ParametrosSql ne{{QStringLiteral("n"), n}, {QStringLiteral("e"), e}};
  const QString onde = QStringLiteral("numero=") + EntreAspas(n) + QStringLiteral(" and empresa=") + EntreAspas(e);
  // A service order becomes a cancelled sale: its rows copied into venda under
  // the "CV" number, the order's rows gone.
  auto ordemParaCancelada = [&] {
    sql::Executa(rede_, kvschema::SqlCopiaLinhas(rede_, QStringLiteral("os"), QStringLiteral("venda"), onde,
                                                 {{QStringLiteral("numero"), EntreAspas(cv)},
                                                  {QStringLiteral("tipo"), QStringLiteral("'C'")},
                                                  {QStringLiteral("placa"), EntreAspas(n)}}));
    sql::Executa(rede_, kvschema::SqlCopiaLinhas(rede_, QStringLiteral("osdet"), QStringLiteral("vendadet"), onde,
                                                 {{QStringLiteral("numero"), EntreAspas(cv)},
                                                  {QStringLiteral("tipo"), QStringLiteral("'C'")}}));
    sql::Executa(rede_, QStringLiteral("delete from os where numero=:n and empresa=:e"), ne);
    sql::Executa(rede_, QStringLiteral("delete from osdet where numero=:n and empresa=:e"), ne);
  };
  bool jaFeito = false, comEntrega = false;
  QString ligadoComNota;
  try {
    ExecutaLancamento(
        [&] {
          // Another workstation cancelling the same note may have settled the
          // movement meanwhile: the movement and its note's row, read under
          // lock, must still be there under this number.
          jaFeito = !movimentoAindaNoNumero(rede_, os ? QStringLiteral("os") : QStringLiteral("venda"), ne);
          if (jaFeito) return;
          // The documents a sale not kept takes along, on their rows locked
          // here: checked before the event, but another workstation may have
          // issued one of their NF-e while the authority answered. Nothing is
          // done then; the note is cancelled and the movement waits.
          if (!manter && !os) {
            ligadoComNota = LigadoDaVendaComNota(rede_, e, n);
            if (!ligadoComNota.isEmpty()) return;
          }
          // So with a delivery another workstation scheduled meanwhile.
          if (!manter) {
            comEntrega = !RecusaEntregaDoDocumento(rede_, Apelido(), QStringLiteral("cancelar"), e, n, true).isEmpty();
            if (comEntrega) return;
          }
          novo.clear();
          if (manter) novo = numeroCancelamento(quem, e, os ? QStringLiteral("OS") : n.left(2).toUpper(),
                                                os ? QStringLiteral("os") : QStringLiteral("Venda"));
          // The cancelled movement always goes among the sales (a reversed
          // order's copy too): its number is one no sale holds.
          cv = numeroCancelamento(quem, e, QStringLiteral("CV"), QStringLiteral("Venda"));
          // The note as the authority now holds it goes back into its row first.
          GravarNotaDanfe();
          if (!manter) {
            // Only this movement's own entries: 123 does not reach 1234's.
            const QString proprias = CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("p"));
            ExcluiLancamentosComRateio(rede_, proprias + QStringLiteral(" and empresa=:e"),
                                       {{QStringLiteral("p"), n}, {QStringLiteral("e"), e}});
            sql::Executa(rede_, QStringLiteral("delete from caixa where ") + proprias + QStringLiteral(" and empresa=:e"),
                         {{QStringLiteral("p"), n}, {QStringLiteral("e"), e}});
            const QString tab = os ? QStringLiteral("os") : QStringLiteral("venda");
            for (const QStringList& r :
                 sql::Linhas(rede_, QStringLiteral("select recno from %1det where numero=:n and empresa=:e").arg(tab), ne))
              EstornaItemVendido(tab + QStringLiteral("det"), r.value(0));
            // Undone, it leaves its number: what its note kept beside it goes.
            ExcluiDadosDaNotaDoMovimento(rede_, tab, e, n);
            if (!os) {
              // The internal entries and exits written for the sale's goods of
              // another company's stock go too, each company's stock given back.
              ExcluiInternosDoDocumento(rede_, InternosDoDocumento(rede_, e, n));
              // And the return of the goods the customer gave back in it, with its stock.
              ExcluiTrocaDaVenda(rede_, e, n, AutorLogDaSessao(sessao_));
              // And the loyalty bonus it spent, back to its customer.
              DevolveBonusDaVenda(rede_, e, n);
              sql::Executa(rede_, QStringLiteral("update venda set placa=:n,numero=:cv,tipo='C' where numero=:n and "
                                                 "empresa=:e"),
                           {{QStringLiteral("n"), n}, {QStringLiteral("cv"), cv}, {QStringLiteral("e"), e}});
              sql::Executa(rede_, QStringLiteral("update vendadet set numero=:cv,tipo='C' where numero=:n and "
                                                 "empresa=:e"),
                           {{QStringLiteral("n"), n}, {QStringLiteral("cv"), cv}, {QStringLiteral("e"), e}});
              // An entry's serials (a customer return's) leave the stock with its goods.
              PassaSeriaisDaEntradaAoCancelado(rede_, e, n, cv);
            } else {
              // The loyalty bonus the order spent, back to its customer.
              DevolveBonusDaVenda(rede_, e, n, QStringLiteral("os"));
              ordemParaCancelada();
            }
            sql::Executa(rede_, QStringLiteral("delete from grademovimento where numero=:n and empresa=:e"), ne);
          } else {
            const QString tab = os ? QStringLiteral("os") : QStringLiteral("venda");
            sql::Executa(rede_, kvschema::SqlCopiaLinhas(rede_, tab, tab, onde, {{QStringLiteral("numero"), EntreAspas(novo)}}));
            sql::Executa(rede_, kvschema::SqlCopiaLinhas(rede_, tab + QStringLiteral("det"), tab + QStringLiteral("det"),
                                                         onde, {{QStringLiteral("numero"), EntreAspas(novo)}}));
            // The kept movement's kit components and grid rows name its copies of
            // their lines, not the lines the cancelled record keeps.
            LigaLinhasCopiadas(rede_, tab + QStringLiteral("det"), e, n, novo);
            if (os)
              sql::Executa(rede_, QStringLiteral("update os set nf='' where numero=:novo and empresa=:e"),
                           {{QStringLiteral("novo"), novo}, {QStringLiteral("e"), e}});
            else
              sql::Executa(rede_, QStringLiteral("update venda set nf='',emissao=null,tiponota='' where numero=:novo "
                                                 "and empresa=:e"),
                           {{QStringLiteral("novo"), novo}, {QStringLiteral("e"), e}});
            // The receivables under the new number, their instalment suffix kept.
            for (const QStringList& r :
                 sql::Linhas(rede_, QStringLiteral("select recno,documento from recpag where ") +
                                        CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("p")) +
                                        QStringLiteral(" and empresa=:e"),
                             {{QStringLiteral("p"), n}, {QStringLiteral("e"), e}}))
              sql::Executa(rede_,
                           QStringLiteral("update recpag set documento=:doc,datahoraatualizado=now(),nf='' where "
                                          "recno=:recno"),
                           {{QStringLiteral("doc"), DocumentoRenumerado(r.value(1), novo, n)},
                            {QStringLiteral("recno"), r.value(0)}});
            // And its till rows, each keeping what follows the number in it:
            // what was paid on the spot is a payment of the kept movement,
            // which a new note of it states.
            sql::Executa(rede_,
                         QStringLiteral("update caixa set documento=concat(:novo,substring(documento,char_length(:p)+1)) "
                                        "where ") +
                             CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("p")) +
                             QStringLiteral(" and empresa=:e"),
                         {{QStringLiteral("novo"), novo}, {QStringLiteral("p"), n}, {QStringLiteral("e"), e}});
            // The loyalty bonus it spent goes on with the kept movement.
            PassaBonusDaVenda(rede_, e, n, novo, os ? QStringLiteral("os") : QStringLiteral("venda"));
            if (!os) {
              sql::Executa(rede_, QStringLiteral("update venda set numero=:cv,placa=:n,tipo='C' where numero=:n and "
                                                 "empresa=:e"),
                           {{QStringLiteral("n"), n}, {QStringLiteral("cv"), cv}, {QStringLiteral("e"), e}});
              sql::Executa(rede_, QStringLiteral("update vendadet set tipo='C',numero=:cv where numero=:n and "
                                                 "empresa=:e"),
                           {{QStringLiteral("n"), n}, {QStringLiteral("cv"), cv}, {QStringLiteral("e"), e}});
              // Its internal entries and exits name the kept sale.
              PassaInternosAoDocumento(rede_, InternosDoDocumento(rede_, e, n), e, novo);
            } else {
              ordemParaCancelada();
            }
            // The serials sold go on with the kept business, a service order's
            // as a sale's: left under the old number they were on no item, and
            // the kept order's cancellation gave them back to no stock.
            // An entry's serials (a customer return's, a purchase's) go on with
            // its items as well, and the stock's rows of them name the kept
            // number as the document that brought them.
            for (const char* serial : {"serievn", "seriecp", "serie"})
              sql::Executa(rede_,
                           QStringLiteral("update %1 set numero=:novo where numero=:n and empresa=:e")
                               .arg(QLatin1String(serial)),
                           {{QStringLiteral("n"), n}, {QStringLiteral("novo"), novo}, {QStringLiteral("e"), e}});
            sql::Executa(rede_, QStringLiteral("update grademovimento set numero=:novo where numero=:n and empresa=:e"),
                         {{QStringLiteral("n"), n}, {QStringLiteral("novo"), novo}, {QStringLiteral("e"), e}});
            // Its delivery, with the items to assemble, goes on with the kept movement.
            PassaEntregaAoDocumento(rede_, e, n, novo);
          }
          sql::Executa(rede_, QStringLiteral("update danfe set numero=:cv where numero=:n and empresa=:e and "
                                            "tiponfcnfe='NFE'"),
                       {{QStringLiteral("n"), n}, {QStringLiteral("cv"), cv}, {QStringLiteral("e"), e}});
          sql::Executa(rede_, QStringLiteral("update danfe set autorizacao='Cancelada' where recno=:recno"),
                       {{QStringLiteral("recno"), recno}});
        },
        rede_);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& ex) {
    const QString texto = Msg(QStringLiteral(", a nota foi cancelada, mas o movimento [") + n +
                              QStringLiteral("] não foi alterado: ") + QString::fromUtf8(ex.what()) +
                              QStringLiteral(". Cancele a nota novamente para concluir o movimento."));
    GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"), texto);
    Mensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"));
    // The list shows the note as it now is, cancelled.
    Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
    return false;
  }
  if (comEntrega) {
    const QString texto =
        Msg(QStringLiteral(", a nota fiscal [") + notaFiscal + QStringLiteral("] foi cancelada, mas o movimento [") + n +
            QStringLiteral("] não foi estornado: existe entrega associada, agendada em outra estação. Exclua "
                           "primeiro a entrega, ou mantenha o movimento, e cancele a nota novamente para concluir o "
                           "movimento."));
    GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"), texto);
    Mensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"));
    Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
    return false;
  }
  if (!ligadoComNota.isEmpty()) {
    const QString texto =
        Msg(QStringLiteral(", a nota fiscal [") + notaFiscal + QStringLiteral("] foi cancelada, mas o movimento [") + n +
            QStringLiteral("] não foi estornado: existe Nota Fiscal Eletrônica associada ao movimento vinculado [") +
            ligadoComNota +
            QStringLiteral("], emitida em outra estação. Cancele primeiro a nota dele, ou mantenha o movimento, e "
                           "cancele a nota novamente para concluir o movimento."));
    GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"), texto);
    Mensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"));
    // The list shows the note as it now is, cancelled.
    Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
    return false;
  }
  if (jaFeito) {
    Mensagem(Msg(QStringLiteral(", a nota fiscal [") + notaFiscal + QStringLiteral("] do movimento [") + n +
                 QStringLiteral("] já foi cancelada em outra estação, que também concluiu o movimento: nada foi "
                                "alterado aqui.")),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
    return false;
  }
  GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"), QStringLiteral("cancelada nota fiscal de número ") + notaFiscal);
  // A success, in the green box of a success (the NFC-e's cancellation shows it so too).
  MostraMensagem(QStringLiteral("Cancelamento de nota fiscal realizada com sucesso !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clGreen, 0, 0);
  // The screen goes on with the kept movement, or with the cancelled copy when the
  // sale was not kept (the movement it was on is gone); the list shows the note
  // as it now is, cancelled.
  if (numeroMov == Numero) {
    Numero = manter ? novo : cv;
    if (!Doc.EdtNumeroDocumento.isEmpty()) Doc.EdtNumeroDocumento = Numero;
  }
  Lista.Abre(SqlListaDanfeNFe(QStringLiteral("empresa=:empresa and numero=:numero and tiponfcnfe='NFE'")),
             {{QStringLiteral("empresa"), e}, {QStringLiteral("numero"), cv}});
  Lista.Atual = Lista.Quantidade() > 0 ? 0 : -1;
  return true;
}

bool FluxoNFe::Inutiliza(const nfcetela::PedidoInutilizacao& p, QString* foco) {
  nfcetela::NumerosInutilizacao n;
  const nfcetela::RecusaInutilizacao r = nfcetela::ConfereInutilizacao(p, &n);
  if (r.Campo != nfcetela::CampoInutilizacao::Nenhum) {
    static const char* campos[] = {"",
                                   "EdInutilizaAno",
                                   "EdInutilizaInicio",
                                   "EdInutilizaFim",
                                   "MeInutilizaMotivo",
                                   "EdInutilizaModelo",
                                   "EdInutilizaSerie"};
    if (foco) *foco = QString::fromLatin1(campos[static_cast<int>(r.Campo)]);
    Mensagem(Msg(r.Texto), QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  ConfigurarComponenteNFe();
  // The issuer is the company's, whatever movement the screen holds (one cancelled
  // without keeping the sale is no longer there to read it from).
  const QString empresa = !Doc.EdtEmpresa.trimmed().isEmpty() ? Doc.EdtEmpresa
                          : !Empresa.trimmed().isEmpty()      ? Empresa
                                                              : sessao_.Empresa;
  QString cnpj = SoNumeros(sql::Valor(rede_, QStringLiteral("select cnpj from empresa where descricao=:empresa"),
                                      {{QStringLiteral("empresa"), empresa}}));
  if (cnpj.isEmpty()) cnpj = SoNumeros(Doc.edtEmitCNPJ);
  if (avisaSemCertificado(empresa)) return false;
  const QString contingencia = nfcetela::RecusaFaixaComNotaNaoTransmitida(rede_, empresa, cnpj, n);
  if (!contingencia.isEmpty()) {
    if (foco) *foco = QStringLiteral("EdInutilizaInicio");
    Mensagem(Msg(contingencia), QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  try {
    nfe_->WebServices().Inutiliza(cnpj, p.Motivo, n.Ano, n.Modelo, n.Serie, n.Inicio, n.Fim);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& ex) {
    Respostas = nfe_->WebServices().Inutilizacao->RetornoServico;
    MostrarRespostaXml();
    Mensagem(QString::fromUtf8(ex.what()), QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  Respostas = nfe_->WebServices().Inutilizacao->RetornoServico;
  MostrarRespostaXml();
  const auto& inu = *nfe_->WebServices().Inutilizacao;
  if (inu.cStat != 102) return false;
  // The voided range is told on the screen, as the success it is (the panel
  // closes on it), as the NFC-e's voiding tells it.
  MostraMensagem(nfcetela::TextoNumeracaoInutilizada(Apelido(), n, inu.cStat, inu.xMotivo, inu.Protocolo),
                 QStringLiteral("Sucesso"), QStringLiteral("OK"), 0, clGreen, 0, 0);
  return true;
}

}  // namespace nfetela
