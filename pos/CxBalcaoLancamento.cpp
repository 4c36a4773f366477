#include "pos/CxBalcaoLancamento.h"

#include <QCoreApplication>
#include <QDateTime>

#include "common/core/Dinheiro.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/GenericoDb.h"
#include "db/GradeMovimentoLinha.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "pos/CxBalcaoPreviaSql.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

QVariant dinheiro(Currency v) { return QVariant(double(v)); }
QVariant r2(double v) { return QVariant(double(ArredondaDinheiro(v))); }
bool presente(Currency v) { return ArredondaDinheiro(v) > 0.001; }
QString doc(const QString& Numero, int n) {
  return Numero + QStringLiteral("-F") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// One row of a table: its columns with their values, bound by name.
void insere(const SessaoCaixa& S, const QString& Tabela, const QList<QPair<QString, QVariant>>& Colunas) {
  QStringList nomes, marcas;
  balcao::Valores v;
  for (qsizetype k = 0; k < Colunas.size(); ++k) {
    nomes << Colunas[k].first;
    marcas << QStringLiteral(":c%1").arg(k);
    v.append({QStringLiteral("c%1").arg(k), Colunas[k].second});
  }
  balcao::Executa(balcao::Rede(S),
                  QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + nomes.join(u',') +
                      QStringLiteral(") values (") + marcas.join(u',') + u')',
                  v);
}

QVariant hojeServidor(const MomentoServidor& m) { return balcao::DataIso(m.DataTexto); }
QVariant agoraServidor(const MomentoServidor& m) {
  const QDateTime d = QDateTime::fromString(m.DataHoraTexto, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) : QVariant();
}

bool temItens(const SessaoCaixa& S) {
  return balcao::Existe(balcao::Local(S),
                        QStringLiteral("select recno from ") + balcao::TabelaItens(S) + QStringLiteral(" limit 1"));
}

// The popular-pharmacy rows of this workstation and company in the given states,
// without a note number when SemNumero.
QList<QVariant> farmacia(const SessaoCaixa& S, const QStringList& Estados, bool SemNumero) {
  QList<QVariant> l;
  TZQuery z(balcao::Rede(S));
  balcao::Abre(z, balcao::Rede(S),
               QStringLiteral("select recno from farmaciapopular where maquina=:m and empresa=:e and status in ('") +
                   Estados.join(QStringLiteral("','")) + QStringLiteral("')") +
                   (SemNumero ? QStringLiteral(" and (numero is null or numero='')") : QString()),
               {{QStringLiteral("m"), S.Maquina}, {QStringLiteral("e"), S.Empresa}});
  for (z.First(); !z.Eof(); z.Next()) l << z.Fields(0)->Value();
  return l;
}

// The size/colour grid rows of one of the note's items move to the line the
// posting wrote for it (Tabela, Recno) under the document's number: the rows of
// the counter's work row, or, for an item captured from a document, the rows of
// the line it came from.
void moveGradeItemBalcao(const SessaoCaixa& S, const TDataSet& Item, const QString& Tabela, qint64 Recno,
                         const QString& Numero) {
  gradelinha::MoveParaLinhaGravada(S.Maquina, balcao::Txt(Item, QStringLiteral("recno")),
                                   balcao::Txt(Item, QStringLiteral("tabelaorigem")),
                                   balcao::Txt(Item, QStringLiteral("linhaorigem")), Tabela, Recno, Numero,
                                   QStringLiteral("3"), balcao::Rede(S));
}

// The posting ran; a failure is told with the server's reason. False: nothing stored.
bool posta(const SessaoCaixa& S, const std::function<void()>& Corpo, const QString& Falhou) {
  try {
    // On the session's own connection, where every statement of the body runs.
    ExecutaLancamento(Corpo, balcao::Rede(S));
    return true;
  } catch (const EAbort&) {
    throw;
  } catch (const ERecusaLancamento& e) {
    // What another workstation did meanwhile, told once the posting is undone.
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  } catch (const EDatabaseError& e) {
    balcao::Mensagem(S, Falhou + QStringLiteral("\n") + e.Message());
  } catch (const std::exception& e) {
    balcao::Mensagem(S, Falhou + QStringLiteral("\n") + QString::fromUtf8(e.what()));
  }
  return false;
}

// Whether the advance payment of quotation Numero was already posted: its
// receivables or till rows stand under the quotation's number, in the working
// tables or moved to the history by the dead archive (a quotation for future
// delivery may wait longer than the period archived). Read under lock inside
// the posting, so two saves of one quotation post it once.
bool antecipacaoLancada(const SessaoCaixa& S, const QString& Numero) {
  const balcao::Valores v{{QStringLiteral("e"), S.Empresa}, {QStringLiteral("n"), Numero}};
  const auto tem = [&](const char* Tabela) {
    return balcao::Existe(balcao::Rede(S),
                          QStringLiteral("select recno from %1 where empresa=:e and ").arg(QLatin1String(Tabela)) +
                              CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("n")) +
                              QStringLiteral(" limit 1 for update"),
                          v);
  };
  // All read: each locks what it finds.
  bool achou = false;
  for (const char* t : {"recpag", "caixa", "hstconta", "caixahst"}) achou = tem(t) || achou;
  return achou;
}

void limpaDescontoCabecalho(const SessaoCaixa& S) {
  balcao::Executa(balcao::Local(S),
                  QStringLiteral("update ") + balcao::TabelaCabecalho(S) + QStringLiteral(" set desconto=0"));
}

}  // namespace

CampoBalcao ConfereNumeroBalcao(const SessaoCaixa& S, const QString& Numero) {
  if (Numero.trimmed().isEmpty()) return CampoBalcao::Nenhum;
  // Notes are numbered per company: another company's note of that number is
  // no duplicate.
  if (!balcao::Existe(balcao::Rede(S),
                      QStringLiteral("select recno from transito where Numero=:n and Empresa=:e limit 1"),
                      {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), S.Empresa}}))
    return CampoBalcao::Nenhum;
  balcao::Mensagem(S, QStringLiteral(", Este Número de Nota de Balcão já existe Impossível Duplicar !!!"),
                   QStringLiteral("Operação Incorreta"));
  return CampoBalcao::NumeroBalcao;
}

bool AbreNotasBalcao(TCaixaDb& Db, const QString& Empresa) {
  const SessaoCaixa& S = Db.Sessao();
  balcao::Abre(Db.Transito, balcao::Rede(S),
               QStringLiteral("select * from transito where Origem='B' and empresa=:e order by numero"),
               {{QStringLiteral("e"), Empresa}});
  if (!Db.Transito.IsEmpty()) return true;
  balcao::Mensagem(S, QStringLiteral(", Não existe Nenhuma Nota de Balcão Pendente para Capturar !!!"));
  Db.Transito.Close();
  return false;
}

bool ExisteOrcamentoBalcao(const SessaoCaixa& S, const QString& Empresa) {
  if (balcao::Existe(balcao::Rede(S),
                     QStringLiteral("select recno from os where empresa=:e and tipo='3' and numero like 'OR%' limit 1"),
                     {{QStringLiteral("e"), Empresa}}))
    return true;
  balcao::Mensagem(S, QStringLiteral(", não existe orçamento pendente para capturar !!!"));
  return false;
}

DesfechoBalcao EnviaNotaBalcao(TVendaEmCurso& Venda, TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                               const ImpressaoBalcao& Imprime) {
  const SessaoCaixa& S = Config.Sessao;
  DesfechoBalcao fim;
  const auto para = [&](CampoBalcao c) {
    fim.Foco = c;
    return fim;
  };
  // 1. Requests of the popular pharmacy still open: given up, they leave with the note.
  QList<QVariant> desistidas;
  if (Config.FarmaciaPopular) {
    desistidas = farmacia(S, {QStringLiteral("Aberto")}, false);
    if (!desistidas.isEmpty() &&
        !balcao::Pergunta(S, QStringLiteral(", existe medicamento(s) pendente(s) de solicitação. Deseja desistir deles e "
                                         "excluir da lista para solicitação?")))
      return fim;
  }
  // 3. The envelope. A note brought back and sent again under its number holds
  // the envelope marked with that very note: its own, no other note's.
  const QString envelope = Previa.Observacoes.trimmed();
  const QString notaEmMaos = Previa.NumeroEmMaos.trimmed();
  if (Config.CaixaNumeroEnvelopeObriga) {
    if (envelope.isEmpty()) {
      if (balcao::Existe(balcao::Local(S), QStringLiteral("select recno from ") + balcao::TabelaItens(S) +
                                              QStringLiteral(" where tipoproduto='S' limit 1"))) {
        balcao::Mensagem(S, QStringLiteral(", Informe qual o número do Envelope !!!"));
        return para(CampoBalcao::PreviaObserva);
      }
    } else {
      // Used by a note (its mark), or taken by a sale or service order the
      // till stored with it (the mark the till's payment writes).
      TZQuery e(balcao::Rede(S));
      balcao::Abre(e, balcao::Rede(S),
                   QStringLiteral("select usado,coalesce(numeroorcamento,'') numeroorcamento,") +
                       EnvelopeTomadoSql() + QStringLiteral(" as tomado from envelope where numero=:n limit 1"),
                   {{QStringLiteral("n"), envelope}});
      if (e.IsEmpty()) {
        balcao::Mensagem(S, QStringLiteral(", Número do Envelope não encontrado na Tabela de Envelopes !!!"));
        return para(CampoBalcao::PreviaObserva);
      }
      const bool daNota =
          !notaEmMaos.isEmpty() && balcao::Txt(e, QStringLiteral("numeroorcamento")).trimmed() == notaEmMaos;
      if ((balcao::Txt(e, QStringLiteral("usado")).toUpper() == u"S" && !daNota) ||
          balcao::Num(e, QStringLiteral("tomado")) != 0) {
        balcao::Mensagem(S, QStringLiteral(", Este Número de Envelope já foi utilizado, Verifique !!!"));
        return para(CampoBalcao::PreviaObserva);
      }
    }
  }
  // 4. The header stored; an empty note.
  GravaPreviaCabecalho(S, Previa);
  if (!temItens(S)) {
    balcao::Mensagem(S, QStringLiteral(", não existem itens para enviar p/ o Caixa !!!"));
    return fim;
  }
  // 5. The question, for a new note.
  const bool emMaos = !notaEmMaos.isEmpty();
  if (!emMaos && !balcao::Pergunta(S, QStringLiteral(", deseja enviar estes itens para o Caixa ?"))) return fim;
  Previa.DescontoPercentual = 0;
  // 8. The first dates.
  ValoresPagamento& v = Previa.Valores;
  for (int k = 2; k <= 4; ++k) {
    const QString d = v.Contagem[k];
    // Only a field left empty sends no date: " 5/01/2027" is the 5th, and a date
    // typed in part stops the send, never stored as no date.
    if (DataNaoDigitada(d)) continue;
    if (!balcao::DataIso(d).isValid()) {
      balcao::Mensagem(S, QStringLiteral(" a data inicial para Pagamento está Incorreta, por favor Verifique."));
      return para(k == 2 ? CampoBalcao::PreviaData2 : k == 3 ? CampoBalcao::PreviaData3 : CampoBalcao::PreviaData4);
    }
  }
  // 9. The cheque number as a whole number.
  if (!Previa.Cheque.trimmed().isEmpty()) Previa.Cheque = QString::number(TextoParaInteiro(Previa.Cheque));
  // 7, 10. The number: the note in hand keeps its own; else the next of the
  // quotation series free in "os"; the number typed when none. Drawn in the
  // posting: a note refused there (its envelope taken at another workstation)
  // or failed gives its number back. None to be had and none typed undoes the
  // posting with the reason, told once it is undone: no window waits on the
  // user while the posting is open.
  const auto numeroDaNota = [&] {
    QString n = Previa.NumeroEmMaos.trimmed();
    if (!n.isEmpty()) return n;
    QString erro;
    const auto sorteia = [&] {
      return ProximoNumeroConexao(SorteioDaSessao(S), S.Empresa, QStringLiteral("OR"), QStringLiteral("transito"),
                                  &erro);
    };
    n = sorteia();
    for (int volta = 0;
         !n.isEmpty() && volta < 1000 &&
         balcao::Existe(balcao::Rede(S), QStringLiteral("select recno from os where Empresa=:e and Numero=:n limit 1"),
                        {{QStringLiteral("e"), S.Empresa}, {QStringLiteral("n"), n}});
         ++volta)
      n = sorteia();
    if (!n.isEmpty()) return n;
    GravaLog(AutorLogDaSessao(S), QStringLiteral("Contador"),
             QStringLiteral("Tipo=OR  Tabela=transito  Empresa=") + S.Empresa + QStringLiteral("  ") + erro);
    n = Previa.NumeroDigitado.trimmed();
    if (n.isEmpty()) throw EKvErro(QStringLiteral("não foi possível gerar o número da nota: ") + erro);
    return n;
  };
  QString numero;
  // 11 to 14, 17: one posting.
  const MomentoServidor agora = AgoraServidor(S.Rede);
  const Currency total = Previa.TotalDisplay() - v.Desconto;
  const auto inteiro = [](const QString& t) { return QVariant(qint64(InteiroDoTexto(t).value_or(0))); };
  bool envelopeOcupado = false;
  const bool postou = posta(
      S,
      [&] {
        numero = numeroDaNota();
        for (const QVariant& recno : desistidas)
          balcao::Executa(balcao::Rede(S), QStringLiteral("delete from farmaciapopular where recno=:r"),
                          {{QStringLiteral("r"), recno}});
        // A note captured back in part left its header in the queue with the
        // lines refused here: that header is this note's own, replaced by this
        // one, its lines kept beside the counter's with their total, discount
        // and payments (gone, sold at a till meanwhile: nothing of it is added).
        Currency ficouTotal = 0, ficouDesconto = 0;
        Currency ficouPago[5] = {};
        if (emMaos && Venda.RecnoNotaCapturada > 0) {
          const balcao::Valores daLinha{{QStringLiteral("r"), Venda.RecnoNotaCapturada},
                                        {QStringLiteral("n"), numero},
                                        {QStringLiteral("e"), S.Empresa}};
          TZQuery ficou(balcao::Rede(S));
          balcao::Abre(ficou, balcao::Rede(S),
                       QStringLiteral("select total,desconto,pagamento1,pagamento2,pagamento3,pagamento4 from "
                                      "transito where recno=:r and numero=:n and empresa=:e for update"),
                       daLinha);
          if (!ficou.IsEmpty()) {
            ficouTotal = Currency(balcao::Num(ficou, QStringLiteral("total")));
            ficouDesconto = Currency(balcao::Num(ficou, QStringLiteral("desconto")));
            for (int k = 1; k <= 4; ++k)
              ficouPago[k] = Currency(balcao::Num(ficou, QStringLiteral("pagamento%1").arg(k)));
            balcao::Executa(balcao::Rede(S), QStringLiteral("delete from transito where recno=:r"),
                            {{QStringLiteral("r"), Venda.RecnoNotaCapturada}});
          }
        }
        QList<QPair<QString, QVariant>> c{
            {QStringLiteral("cliente"), Venda.Cliente.trimmed()},
            {QStringLiteral("tipopreco"), Previa.TipoPrecoTexto},
            {QStringLiteral("Data"), hojeServidor(agora)},
            {QStringLiteral("vendedor"), Venda.Vendedor.trimmed()},
            {QStringLiteral("empresa"), S.Empresa},
            {QStringLiteral("maquina"), S.Maquina},
            {QStringLiteral("origem"), QStringLiteral("B")},
            {QStringLiteral("tipovenda"), QStringLiteral("Balcão")},
            {QStringLiteral("desconto"), dinheiro(v.Desconto + ficouDesconto)},
            {QStringLiteral("total"), dinheiro(total + ficouTotal)},
        };
        for (int k = 1; k <= 4; ++k)
          c.append({QStringLiteral("pagamento%1").arg(k), dinheiro(v.Pagamento[k] + ficouPago[k])});
        for (int k = 2; k <= 4; ++k) {
          c.append({QStringLiteral("forma%1").arg(k), v.Forma[k]});
          c.append({QStringLiteral("data%1").arg(k), balcao::DataIso(v.Contagem[k])});
        }
        c.append({QStringLiteral("observacoes"), Previa.Observacoes});
        c.append({QStringLiteral("numero"), numero});
        c.append({QStringLiteral("banco"), v.Banco});
        c.append({QStringLiteral("agencia"), v.Agencia});
        c.append({QStringLiteral("numerocheque"), inteiro(Previa.Cheque)});
        c.append({QStringLiteral("numerocartao"), v.NumeroCartao});
        for (int k = 2; k <= 4; ++k) c.append({QStringLiteral("q%1").arg(k), QVariant(v.Parcelas[k])});
        for (int i = 1; i <= 10; ++i) c.append({QStringLiteral("p%1").arg(i), QVariant(v.P[i])});
        c.append({QStringLiteral("formapagamento"), Previa.Plano.join(u'\n')});
        insere(S, QStringLiteral("transito"), c);
        TZQuery itens(balcao::Local(S));
        balcao::Abre(itens, balcao::Local(S),
                     QStringLiteral("select * from ") + balcao::TabelaItens(S) + QStringLiteral(" order by recno"));
        for (itens.First(); !itens.Eof(); itens.Next()) {
          const auto t = [&](const char* campo) { return balcao::Txt(itens, QString::fromLatin1(campo)); };
          const auto n = [&](const char* campo) { return QVariant(balcao::Num(itens, QString::fromLatin1(campo))); };
          const QString empresa = t("empresa").trimmed();
          const QString marca = t("imprimiu").trimmed();
          insere(S, QStringLiteral("ittrans"),
                 {{QStringLiteral("numero"), numero},
                  {QStringLiteral("QtdeRelacionada"), n("qtderelacionada")},
                  {QStringLiteral("codigo"), t("codigo")},
                  {QStringLiteral("codigofornecedor"), t("codigofornecedor")},
                  {QStringLiteral("sittrib"), t("sittrib")},
                  {QStringLiteral("unidade"), t("unidade")},
                  {QStringLiteral("descricao"), t("descricao")},
                  {QStringLiteral("detalhada"), t("detalhada")},
                  {QStringLiteral("empresa"), empresa.isEmpty() ? S.Empresa : empresa},
                  {QStringLiteral("maquina"), S.Maquina},
                  {QStringLiteral("empresabaixa"), t("empresabaixa")},
                  {QStringLiteral("FormaPagamento"), t("formapagamento")},
                  {QStringLiteral("classificacaofiscal"), t("classificacaofiscal")},
                  {QStringLiteral("tipo"), marca.isEmpty() ? t("tipo") : marca},
                  {QStringLiteral("vendedor"), t("vendedor")},
                  {QStringLiteral("tipoproduto"), t("tipoproduto")},
                  {QStringLiteral("tipopreco"), t("tipopreco")},
                  {QStringLiteral("precovenda"), n("precovenda")},
                  {QStringLiteral("vldesconto"), n("vldesconto")},
                  {QStringLiteral("vlacrescimo"), n("vlacrescimo")},
                  {QStringLiteral("icms"), n("icms")},
                  {QStringLiteral("basereducao"), n("reducaobase")},
                  {QStringLiteral("qtde"), n("qtde")},
                  {QStringLiteral("total"), n("total")},
                  {QStringLiteral("desconto"), n("desconto")},
                  {QStringLiteral("acrescimo"), n("acrescimo")},
                  {QStringLiteral("comissao"), n("comissao")},
                  {QStringLiteral("lote"), t("lote")},
                  {QStringLiteral("vlcomissao"), n("vlcomissao")}});
          moveGradeItemBalcao(S, itens, gradelinha::NotaBalcao(), balcao::Rede(S)->LastInsertId(), numero);
        }
        // The envelope goes with this note only: one another note, or a sale
        // another till stored, took since the check above refuses the whole
        // posting.
        envelopeOcupado = false;
        if (Config.CaixaNumeroEnvelopeObriga && !envelope.isEmpty() &&
            ExecutaSqlLancamentoContando(QStringLiteral("update envelope set usado='S',numeroorcamento=:n where "
                                                        "numero=:e and (usado<>'S' or usado is null) and not ") +
                                             EnvelopeTomadoSql(),
                                         {{QStringLiteral("n"), numero}, {QStringLiteral("e"), envelope}},
                                         balcao::Rede(S)) == 0) {
          envelopeOcupado = true;
          // The row as the other workstation left it, and its sale (locking
          // reads each: the posting's snapshot may be older than their commit,
          // and a lock on the envelope's row does not reach a subquery's).
          TZQuery tomado(balcao::Rede(S));
          balcao::Abre(tomado, balcao::Rede(S),
                       QStringLiteral("select coalesce(numerovenda,'') numerovenda,coalesce(usado,'') usado,"
                                      "coalesce(numeroorcamento,'') numeroorcamento from envelope where numero=:e "
                                      "limit 1 for update"),
                       {{QStringLiteral("e"), envelope}});
          const QString vendaDoEnvelope =
              tomado.IsEmpty() ? QString() : balcao::Txt(tomado, QStringLiteral("numerovenda"));
          const auto existe = [&](const char* Tabela) {
            return balcao::Existe(balcao::Rede(S),
                                  QStringLiteral("select 1 from %1 where numero=:n limit 1 lock in share mode")
                                      .arg(QLatin1String(Tabela)),
                                  {{QStringLiteral("n"), vendaDoEnvelope}});
          };
          const bool vendido = !vendaDoEnvelope.isEmpty() && (existe("venda") || existe("os"));
          // Marked with this very note, sold by no till: the note's own.
          const bool daNota = emMaos && !tomado.IsEmpty() && !vendido &&
                              balcao::Txt(tomado, QStringLiteral("usado")).toUpper() == u"S" &&
                              balcao::Txt(tomado, QStringLiteral("numeroorcamento")).trimmed() == notaEmMaos;
          if (daNota) envelopeOcupado = false;
          else if (vendido)
            throw ERecusaLancamento(S.Apelido() + QStringLiteral(", o envelope [") + envelope +
                                    QStringLiteral("] já foi utilizado na venda [") + vendaDoEnvelope +
                                    QStringLiteral("] em outra estação; esta nota não foi enviada. Informe outro "
                                                   "envelope !!!"));
          else
            throw ERecusaLancamento(S.Apelido() + QStringLiteral(", o envelope [") + envelope +
                                    QStringLiteral("] já foi utilizado em outra nota; esta nota não foi enviada. "
                                                   "Informe outro envelope !!!"));
        }
        // The note in hand sent with another envelope, or with none, lets go
        // the one it was sent with before (no sale took it): left marked, that
        // envelope stood used by a note that no longer holds it.
        if (Config.CaixaNumeroEnvelopeObriga && emMaos)
          balcao::Executa(balcao::Rede(S),
                          QStringLiteral("update envelope set usado='N',numeroorcamento=null where numeroorcamento=:n "
                                         "and numero<>:e and usado='S' and not ") +
                              EnvelopeTomadoSql(),
                          {{QStringLiteral("n"), numero}, {QStringLiteral("e"), envelope}});
        if (Config.FarmaciaPopular)
          balcao::Executa(
              balcao::Rede(S),
              QStringLiteral("update farmaciapopular set numero=:n,cupomfiscal='' where status='Pré-Autorizado' "
                             "and empresa=:e and maquina=:m and (numero='' or numero is null)"),
              {{QStringLiteral("n"), numero}, {QStringLiteral("e"), S.Empresa}, {QStringLiteral("m"), S.Maquina}});
      },
      QStringLiteral(", não foi possível enviar para o caixa, verifique !!!"));
  if (!postou) return envelopeOcupado ? para(CampoBalcao::PreviaObserva) : fim;
  // A captured quotation sent on to the till is no longer put back in the queue.
  Venda.OrcamentoCapturado.reset();
  // 15, 16.
  if (!emMaos)
    balcao::Mensagem(S, QStringLiteral(", Número = [ ") + numero + QStringLiteral(" ]."), QStringLiteral("Atenção"),
                     QStringLiteral("ERRO"));
  if (!Config.EnviarCaixaPapel.isEmpty() &&
      balcao::Pergunta(S, QStringLiteral(", deseja imprimir orçamento enviado ao caixa com tipo de papel [") +
                       Config.EnviarCaixaPapel + QStringLiteral("] ?")) &&
      Imprime)
    Imprime(numero);
  // 18.
  Previa.Confirmada = false;
  Previa.NumeroEmMaos.clear();
  fim.Gravado = true;
  fim.Numero = numero;
  return fim;
}

void LancarCaixaBalcao(const SessaoCaixa& S, const TVendaEmCurso& Venda, const TPreviaBalcao& Previa,
                       const QString& Tipo, const QString& Numero, Currency Valor) {
  const bool proprio = !EmLancamento(balcao::Rede(S));
  const ValoresPagamento cab = LeValoresCabecalho(S);
  const Currency d = cab.Desconto, x = Valor;
  const MomentoServidor agora = AgoraServidor(S.Rede);
  const auto r = [](Currency v) { return ArredondaDinheiro(v); };
  ExecutaLancamento([&] {
    int indice = 0;
    const auto linha = [&](Currency valor, const QString& forma, const QString& vendedor, const QVariant& momento) {
      ++indice;
      insere(S, QStringLiteral("caixa"), {{QStringLiteral("NumeroCaixa"), Previa.NumeroCaixa},
                                       {QStringLiteral("NumeroDocumento"), Tipo},
                                       {QStringLiteral("DataEmissao"), hojeServidor(agora)},
                                       {QStringLiteral("Empresa"), S.Empresa},
                                       {QStringLiteral("Cliente"), Venda.Cliente.trimmed()},
                                       {QStringLiteral("Documento"), doc(Numero, indice)},
                                       {QStringLiteral("Valor"), dinheiro(valor)},
                                       {QStringLiteral("Operador"), S.Apelido()},
                                       {QStringLiteral("DataHoraEmissao"), momento},
                                       {QStringLiteral("FormaPagamento"), forma},
                                       {QStringLiteral("Vendedor"), vendedor},
                                       {QStringLiteral("Desconto"), dinheiro(d)}});
    };
    const Currency p1 = cab.Pagamento[1];
    if (presente(p1) || p1 < 0) {
      const bool comValor = x > 0;
      const QString forma = comValor ? QStringLiteral("DINHEIRO") : QString();
      const QString vendedor = comValor ? Venda.Vendedor.trimmed() : QString();
      // What the cash and the other forms pay beyond what is due is change
      // handed back: the cash kept is the cash less the change.
      Currency valor = r(p1);
      if (p1 > 0) {
        Currency outras = 0;
        for (int k = 2; k <= 4; ++k)
          if (presente(cab.Pagamento[k]) && !Previa.Valores.Forma[k].isEmpty()) outras += r(cab.Pagamento[k]);
        const Currency troco = r(p1) + outras - r(x - d);
        if (troco > 0) valor = troco >= r(p1) ? Currency() : r(p1) - troco;
      }
      linha(valor, forma, vendedor, agoraServidor(agora));
    }
    for (int k = 2; k <= 4; ++k)
      if (presente(cab.Pagamento[k]))
        linha(r(cab.Pagamento[k]), Previa.Valores.Forma[k], Venda.Vendedor.trimmed(), agoraServidor(agora));
  }, balcao::Rede(S));
  if (proprio) limpaDescontoCabecalho(S);
}

void LancarPagamentoBalcao(const TVendaEmCurso& Venda, const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                           const QString& Numero, const QString& Maquina) {
  const SessaoCaixa& S = Config.Sessao;
  const bool proprio = !EmLancamento(balcao::Rede(S));
  const QList<Parcela> plano = LePlanoBalcao(S);
  const MomentoServidor agora = AgoraServidor(S.Rede);
  ExecutaLancamento([&] {
    int sufixo = 0;
    for (const Parcela& p : plano) {
      const bool paga = p.ValorReal > 0;
      if (!paga || Config.EnviarPagamentosAvista) {
        if (paga) ++sufixo;
        QList<QPair<QString, QVariant>> c{
            {QStringLiteral("Documento"), doc(Numero, sufixo)},
            {QStringLiteral("Empresa"), S.Empresa},
            {QStringLiteral("DataDocumento"), hojeServidor(agora)},
            {QStringLiteral("Cliente"), Venda.Cliente.trimmed()},
            {QStringLiteral("Tipo"), QStringLiteral("0")},
            {QStringLiteral("CustoPrincipal"), Config.VendaCustoPrincipal},
            {QStringLiteral("CustoSecundario"), Config.VendaCustoSecundario},
            {QStringLiteral("Historico"), QString(p.Historico + Numero)},
            {QStringLiteral("FormaPagamento"), p.Forma},
            {QStringLiteral("Datavencimento"),
             p.Vencimento.isValid() ? QVariant(p.Vencimento.toString(Qt::ISODate)) : QVariant()},
        };
        if (paga)
          c.append({QStringLiteral("DataPagamento"),
                    p.Pagamento.isValid() ? QVariant(p.Pagamento.toString(Qt::ISODate)) : QVariant()});
        c.append({QStringLiteral("NumeroDocumento"), p.NumeroDocumento});
        c.append({QStringLiteral("TipoLancamento"), QStringLiteral("NORMAL")});
        c.append({QStringLiteral("Conciliado"), p.Forma == u"DINHEIRO" ? QStringLiteral("SIM") : QStringLiteral("NÃO")});
        c.append({QStringLiteral("ClienteConta"), p.Conta});
        c.append({QStringLiteral("ValorPrevisto"), QVariant(double(p.ValorPrevisto))});
        c.append({QStringLiteral("maquina"), Maquina});
        c.append({QStringLiteral("Operador"), S.Apelido()});
        c.append({QStringLiteral("DataHoraAtualizado"), agoraServidor(agora)});
        c.append({QStringLiteral("ValorOriginal"), QVariant(double(p.ValorOriginal))});
        if (paga) c.append({QStringLiteral("ValorReal"), QVariant(double(p.ValorReal))});
        insere(S, QStringLiteral("recpag"), c);
      }
      ++sufixo;
    }
    if (!plano.isEmpty())
      LancarCaixaBalcao(S, Venda, Previa, QStringLiteral("PRODUTO"), Numero, Previa.Totais.Total - Previa.Totais.Troca);
  }, balcao::Rede(S));
  if (proprio && !plano.isEmpty()) limpaDescontoCabecalho(S);
}

DesfechoBalcao GravaOrcamentoBalcao(TVendaEmCurso& Venda, TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                                    const ImpressaoOrcamento& Imprime) {
  const SessaoCaixa& S = Config.Sessao;
  DesfechoBalcao fim;
  const auto para = [&](CampoBalcao c) {
    fim.Foco = c;
    return fim;
  };
  const QString vendedor = Venda.Vendedor.trimmed();
  // 2. Requests of the popular pharmacy still pending.
  if (Config.FarmaciaPopular &&
      !farmacia(S, {QStringLiteral("Aberto"), QStringLiteral("Pré-Autorizado")}, true).isEmpty()) {
    balcao::Mensagem(S,
        QStringLiteral(", existe medicamento(s) pendente(s) de solicitação ou pré-Autorizado. Utilize apenas "
                       "ENVIAR CAIXA!"));
    return para(CampoBalcao::PreviaValor1);
  }
  // 3. No goods given back; the preview confirmed first.
  if (balcao::Existe(balcao::Local(S), QStringLiteral("select recno from ") + balcao::TabelaItens(S) +
                                          QStringLiteral(" where tipo='D' limit 1"))) {
    balcao::Mensagem(S,
        QStringLiteral(", não é permitido gerar orçamento com itens devolvidos use opção enviar para o caixa !!! "
                       "Verifique !!!"),
        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    return para(CampoBalcao::SigaPrevia);
  }
  if (Previa.Plano.isEmpty()) {
    const DesfechoPrevia d = ConfirmaPrevia(Venda, Previa, Config, DateToQDate(AgoraServidor(S.Rede).Data));
    if (!d.Confirmada) return para(d.Foco);
  }
  // 4.
  Previa.Totais = SomaPagamento(S);
  // 5. The release of the special forms.
  ValoresPagamento& v = Previa.Valores;
  if (!Config.FormaPagamentoSenha.isEmpty()) {
    for (int k = 1; k <= 4; ++k) {
      const QString forma = k == 1 ? QStringLiteral("Dinheiro") : v.Forma[k];
      if (!ItemDaListaVirgulas(Config.FormaPagamentoSenha, forma) || v.Pagamento[k] <= 0) continue;
      QString liberador;
      if (!LiberacaoSupervisor(S, QStringLiteral("Liberação de Forma de Pagamento"),
                               QStringLiteral("liberaformapagamentoespecial"), QString(), 0, int(S.Aparencia.Cor), 0,
                               QStringLiteral("Liberado Forma de Pagamento [ Dinheiro ") + v.Forma[2] + u' ' +
                                   v.Forma[3] + u' ' + v.Forma[4] + QStringLiteral(" ]"),
                               &liberador))
        return para(CampoBalcao::PreviaValor1);
      GravaLog(AutorLogDaSessao(S), QStringLiteral("Liberação Forma Pagamento"),
               QStringLiteral("Liberado Pagamento Cliente:") + Venda.Cliente + QStringLiteral(" Forma:(") + v.Forma[2] +
                   u',' + v.Forma[3] + u',' + v.Forma[4] + QStringLiteral("), Liberado por:") + liberador);
      break;
    }
  }
  // 6. The number: the quotation in hand (its number left on the items) is
  // replaced, unless convorcsemapagar keeps it and a new number is drawn.
  QString numero = Previa.NumeroEmMaos.trimmed();
  if (numero.isEmpty()) {
    TZQuery z(balcao::Local(S));
    balcao::Abre(z, balcao::Local(S),
                 QStringLiteral("select numero from ") + balcao::TabelaItens(S) +
                     QStringLiteral(" where numero like 'OR%' order by recno desc limit 1"));
    numero = balcao::Txt(z, QStringLiteral("numero")).trimmed();
  }
  // A quotation this counter captured left the queue with the capture: what
  // stands under its number now is another workstation's, which is kept, and
  // this one takes a number of its own.
  // One taken in part left its header in the queue with the lines refused
  // here: that header is this quotation's own, stored again with those lines.
  const QString cabecalhoQueFicou = [&] {
    if (!Venda.OrcamentoCapturado || !Venda.OrcamentoCapturado->CabecalhoFicou) return QString();
    const qint64 r = Venda.OrcamentoCapturado->RecnoCabecalho();
    return r > 0 ? QString::number(r) : QString();
  }();
  const auto outraNoNumero = [&](const QString& Numero, bool Trava) {
    return Venda.OrcamentoCapturado &&
           balcao::Existe(balcao::Rede(S),
                          QStringLiteral("select recno from os where empresa=:e and numero=:n and recno<>:r limit 1") +
                              (Trava ? QStringLiteral(" for update") : QString()),
                          {{QStringLiteral("e"), S.Empresa},
                           {QStringLiteral("n"), Numero},
                           {QStringLiteral("r"), cabecalhoQueFicou.isEmpty() ? QStringLiteral("0") : cabecalhoQueFicou}});
  };
  // A new number is drawn in the posting: a quotation that fails gives it back.
  const bool substitui = !(numero.isEmpty() || Config.ConvOrcSemApagar || outraNoNumero(numero, false));
  // The row the quotation in hand was captured from, when its note's places go
  // on with it: replaced under its number, or taken out of the queue whole (the
  // row it stood in is gone and no other holds them) and stored under a number
  // of its own because another workstation's quotation stands under its number.
  const qint64 linhaCapturada =
      Venda.OrcamentoCapturado && !numero.isEmpty() && numero == Venda.NumeroCapturado.trimmed() &&
              (substitui || !Venda.OrcamentoCapturado->CabecalhoFicou)
          ? Venda.OrcamentoCapturado->RecnoCabecalho()
          : 0;
  // 7. The seller's commission.
  double percentual = 0;
  Currency comissao = 0;
  if (!Config.ComissaoProduto) {
    TZQuery z(balcao::Rede(S));
    balcao::Abre(z, balcao::Rede(S),
                 QStringLiteral("select Percentual from vendedor where Empresa=:e and Nome=:n and not ") +
                     TGenericoDb::CondicaoVendedorExemplo(QString()) + QStringLiteral(" limit 1"),
                 {{QStringLiteral("e"), S.Empresa}, {QStringLiteral("n"), vendedor}});
    if (!z.IsEmpty()) {
      percentual = balcao::Num(z, QStringLiteral("percentual"));
      comissao = DinheiroVezes(Previa.Totais.Total, percentual / 100);
    }
  }
  // 11. The advance payment is asked before the posting (the question counts 20
  // seconds down and answers "SIM" by itself).
  const bool antecipa =
      Config.RecebeVendaFutura &&
      MostraMensagem(S.Apelido() + QStringLiteral(" deseja realizar a antecipação de pagamento com impressão de "
                                                    "comprovante para entrega futura?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 20, 0) == u"SIM";
  // 6, 8 to 11, 13: one posting.
  const MomentoServidor agora = AgoraServidor(S.Rede);
  bool jaAntecipado = false;
  const bool postou = posta(
      S,
      [&] {
        if (!substitui) {
          // None to be had undoes the posting with the reason, told once it
          // is undone: no window waits on the user while it is open.
          QString erro;
          numero =
              ProximoNumeroConexao(SorteioDaSessao(S), S.Empresa, QStringLiteral("OR"), QStringLiteral("os"), &erro);
          if (numero.isEmpty()) throw EKvErro(QStringLiteral("não foi possível gerar o número do orçamento: ") + erro);
        }
        if (substitui && outraNoNumero(numero, true))
          throw ERecusaLancamento(S.Apelido() +
                                  QStringLiteral(", outra estação acabou de gravar um orçamento com o "
                                                 "número [") +
                                  numero +
                                  QStringLiteral("]; nada foi gravado, grave de novo (um novo número será "
                                                 "dado) !!!"));
        // The lines the quotation still holds besides the counter's (refused
        // by its capture), and the discount its header still gives them.
        Currency restantes = 0, descontoMantido = 0;
        // The rows the quotation stood in, the capture's and any under its
        // number now: the places its note kept go on with its new row.
        QList<qint64> antigos;
        if (linhaCapturada > 0) antigos << linhaCapturada;
        if (substitui) {
          TZQuery r(balcao::Rede(S));
          balcao::Abre(r, balcao::Rede(S),
                       QStringLiteral("select recno from os where empresa=:e and numero=:n for update"),
                       {{QStringLiteral("e"), S.Empresa}, {QStringLiteral("n"), numero}});
          for (r.First(); !r.Eof(); r.Next()) antigos << r.Fields(0)->AsString().toLongLong();
        }
        if (substitui && !cabecalhoQueFicou.isEmpty()) {
          const balcao::Valores doNumero{{QStringLiteral("e"), S.Empresa}, {QStringLiteral("n"), numero}};
          // The sum of a column of the quotation's rows in a table, read under lock.
          const auto somaTravada = [&](const char* Coluna, const char* Tabela) {
            TZQuery z(balcao::Rede(S));
            balcao::Abre(z, balcao::Rede(S),
                         QStringLiteral("select coalesce(sum(%1),0) from %2 where empresa=:e and numero=:n for update")
                             .arg(QLatin1String(Coluna), QLatin1String(Tabela)),
                         doNumero);
            return Currency(z.Fields(0)->AsFloat());
          };
          descontoMantido = somaTravada("descontototal", "os");
          restantes = somaTravada("total", "osdet");
          if (restantes == Currency()) descontoMantido = 0;
          balcao::Executa(balcao::Rede(S), QStringLiteral("delete from os where empresa=:e and numero=:n"), doNumero);
        } else if (substitui) {
          balcao::Executa(balcao::Rede(S), QStringLiteral("delete from os where empresa=:e and numero=:n"),
                          {{QStringLiteral("e"), S.Empresa}, {QStringLiteral("n"), numero}});
          balcao::Executa(balcao::Rede(S), QStringLiteral("delete from osdet where empresa=:e and numero=:n"),
                          {{QStringLiteral("e"), S.Empresa}, {QStringLiteral("n"), numero}});
        }
        const Currency comissaoGravada =
            restantes != Currency() ? DinheiroVezes(Previa.Totais.Total + restantes - descontoMantido, percentual / 100)
                                    : comissao;
        insere(S, QStringLiteral("os"),
               {{QStringLiteral("Numero"), numero},
                {QStringLiteral("tiposervico"), Previa.TipoPrecoTexto},
                {QStringLiteral("Data"), hojeServidor(agora)},
                {QStringLiteral("Empresa"), S.Empresa},
                {QStringLiteral("maquina"), S.Maquina},
                {QStringLiteral("Cliente"), Venda.Cliente.trimmed()},
                {QStringLiteral("Operador"), S.Apelido().trimmed()},
                {QStringLiteral("Tipo"), QStringLiteral("3")},
                {QStringLiteral("vendedor"), vendedor},
                {QStringLiteral("descontototal"), dinheiro(v.Desconto + descontoMantido)},
                {QStringLiteral("Total"), QVariant(0.0)},
                {QStringLiteral("comissao"), QVariant(percentual)},
                {QStringLiteral("vlcomissao"), dinheiro(comissaoGravada)}});
        if (!antigos.isEmpty()) {
          TZQuery novo(balcao::Rede(S));
          balcao::Abre(novo, balcao::Rede(S), QStringLiteral("select last_insert_id()"), {});
          PassaLocaisDaNotaAoCabecalho(balcao::Rede(S), QStringLiteral("os"), antigos,
                                       novo.Fields(0)->AsString().toLongLong());
        }
        Currency soma = 0;
        int posicao = 0;
        TZQuery itens(balcao::Local(S));
        balcao::Abre(
            itens, balcao::Local(S),
            QStringLiteral("select * from ") + balcao::TabelaItens(S) + QStringLiteral(" order by recno desc"));
        for (itens.First(); !itens.Eof(); itens.Next()) {
          const auto t = [&](const char* campo) { return balcao::Txt(itens, QString::fromLatin1(campo)); };
          const auto n = [&](const char* campo) { return balcao::Num(itens, QString::fromLatin1(campo)); };
          if (t("imprimiu").trimmed() == u"E") continue;
          soma += n("total");
          ++posicao;
          TZQuery p(balcao::Rede(S));
          balcao::Abre(
              p, balcao::Rede(S),
              QStringLiteral("select indic_producao,indic_arredondamento,natureza from estoque where codigo=:c and "
                             "empresa=:e limit 1"),
              {{QStringLiteral("c"), t("codigo")}, {QStringLiteral("e"), S.Empresa}});
          insere(S, QStringLiteral("osdet"),
                 {{QStringLiteral("Numero"), numero},
                  {QStringLiteral("Empresa"), S.Empresa},
                  {QStringLiteral("QtdeRelacionada"), QVariant(n("qtderelacionada"))},
                  {QStringLiteral("empresabaixa"), t("empresabaixa")},
                  {QStringLiteral("Maquina"), S.Maquina},
                  {QStringLiteral("Data"), hojeServidor(agora)},
                  {QStringLiteral("Codigo"), t("codigo")},
                  {QStringLiteral("Tipo"), QStringLiteral("3")},
                  {QStringLiteral("Descricao"), t("descricao")},
                  {QStringLiteral("CodigoFornecedor"), t("codigofornecedor")},
                  {QStringLiteral("Detalhada"), t("detalhada")},
                  {QStringLiteral("ClassificacaoFiscal"), t("classificacaofiscal")},
                  {QStringLiteral("natureza"), balcao::Txt(p, QStringLiteral("natureza"))},
                  {QStringLiteral("PrecoVenda"), QVariant(n("precovenda"))},
                  {QStringLiteral("Total"), QVariant(n("total"))},
                  {QStringLiteral("Icms"), QVariant(n("icms"))},
                  {QStringLiteral("Qtde"), QVariant(n("qtde"))},
                  {QStringLiteral("Desconto"), QVariant(n("desconto"))},
                  {QStringLiteral("Acrescimo"), QVariant(n("acrescimo"))},
                  {QStringLiteral("VlDesconto"), QVariant(n("vldesconto"))},
                  {QStringLiteral("VlAcrescimo"), QVariant(n("vlacrescimo"))},
                  {QStringLiteral("SitTrib"), t("sittrib")},
                  {QStringLiteral("Unidade"), t("unidade")},
                  {QStringLiteral("Lote"), t("lote")},
                  {QStringLiteral("comissao"), QVariant(n("comissao"))},
                  {QStringLiteral("vlcomissao"), QVariant(n("vlcomissao"))},
                  {QStringLiteral("indic_producao"), balcao::Txt(p, QStringLiteral("indic_producao"))},
                  {QStringLiteral("indic_arrend_truc"), balcao::Txt(p, QStringLiteral("indic_arredondamento"))},
                  {QStringLiteral("Vendedor"), vendedor},
                  {QStringLiteral("lucropresumido"), QVariant(posicao)}});
          moveGradeItemBalcao(S, itens, gradelinha::Osdet(), balcao::Rede(S)->LastInsertId(), numero);
        }
        balcao::Executa(balcao::Rede(S), QStringLiteral("update os set total=:t where empresa=:e and numero=:n"),
                        {{QStringLiteral("t"), dinheiro(soma - v.Desconto + restantes - descontoMantido)},
                         {QStringLiteral("e"), S.Empresa},
                         {QStringLiteral("n"), numero}});
        // A quotation saved again under its number keeps the advance it was
        // paid with: posted again, the same money stood twice in the till and
        // the receivables under the same documents.
        jaAntecipado = antecipa && antecipacaoLancada(S, numero);
        if (antecipa && !jaAntecipado) LancarPagamentoBalcao(Venda, Previa, Config, numero, S.Maquina);
      },
      QStringLiteral(", não foi possível gravar o orçamento, verifique !!!"));
  if (!postou) return fim;
  // Saved again: the captured quotation is replaced, not put back.
  Venda.OrcamentoCapturado.reset();
  if (jaAntecipado)
    balcao::Mensagem(S, QStringLiteral(", a antecipação de pagamento do Orçamento [ ") + numero +
                            QStringLiteral(" ] já foi lançada; ela não foi lançada de novo !!!"));
  else if (antecipa && !LePlanoBalcao(S).isEmpty())
    limpaDescontoCabecalho(S);
  // 14, 15.
  balcao::Mensagem(S, QStringLiteral(", Número do Orçamento = [ ") + numero + QStringLiteral(" ]"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  if (balcao::Pergunta(S, QStringLiteral(", deseja imprimir orçamento formato ") + Config.BalcaoPapel +
                       QStringLiteral(" ?"))) {
    const QString falha = Imprime ? Imprime(numero) : QString();
    if (!falha.isEmpty())
      MostraMensagem(S.Apelido() + QStringLiteral(", não foi possível imprimir o orçamento ") + numero +
                         QStringLiteral(" (") + falha + QStringLiteral("). Verifique a impressora !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    else
      MostraMensagem(S.Apelido() + QStringLiteral(", impressão concluída com sucesso !!!."), QStringLiteral("Sucesso"),
                     QStringLiteral("OK"), 0, clBlue, 1, 0);
  }
  // 16.
  Previa.NumeroEmMaos.clear();
  Previa.Confirmada = false;
  fim.Gravado = true;
  fim.Numero = numero;
  return fim;
}
