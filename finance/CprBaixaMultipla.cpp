#include "finance/CprBaixaMultipla.h"

#include <QRegularExpression>

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

// The statement's text with its values in place of the placeholders, for the log.
QString textoLogBaixa(QString Sql, const ParametrosSql& Parametros) {
  for (const ParametroSql& p : Parametros) {
    QString v;
    if (!p.Valor.isValid() || p.Valor.isNull()) v = QStringLiteral("null");
    else if (p.Valor.typeId() == QMetaType::QDate) v = u'\'' + p.Valor.toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    else if (p.Valor.typeId() == QMetaType::QDateTime)
      v = u'\'' + p.Valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u'\'';
    else v = u'\'' + p.Valor.toString() + u'\'';
    Sql.replace(QRegularExpression(u':' + p.Nome + QStringLiteral("\\b")), v);
  }
  return Sql;
}

}  // namespace

ResultadoBaixaMultipla ExecutaBaixaMultipla(const SessaoFinanceiro& S, const PedidoBaixaMultipla& P,
                                            const QDate& Inicio, const QDate& Fim, const QDate& Pagamento) {
  ResultadoBaixaMultipla r;
  // The selection: open rows of the kind in the due-date range, and each
  // filled criterion.
  ParametrosSql sel = {{QStringLiteral("bmTipo"), P.Tipo}, {QStringLiteral("bmInicio"), Inicio},
                       {QStringLiteral("bmFim"), Fim}};
  QStringList cond = {QStringLiteral("(recpag.valorreal<=0 or recpag.valorreal is null) and recpag.tipo=:bmTipo"),
                      QStringLiteral("recpag.DataVencimento>=:bmInicio"), QStringLiteral("recpag.DataVencimento<=:bmFim")};
  const std::pair<const QString*, const char*> criterios[] = {{&P.Empresa, "Empresa"},
                                                               {&P.FormaPagamento, "FormaPagamento"},
                                                               {&P.Documento, "Documento"},
                                                               {&P.Cliente, "Cliente"}};
  for (const auto& [valor, coluna] : criterios) {
    if (valor->trimmed().isEmpty()) continue;
    const QString nome = QStringLiteral("bm") + QLatin1String(coluna);
    cond << QStringLiteral("recpag.%1=:%2").arg(QLatin1String(coluna), nome);
    sel.append({nome, valor->trimmed()});
  }
  // A user who sees only some companies of the group settles only theirs, as
  // the accounts list shows him only theirs.
  if (S.EmpresasLimitadas()) {
    QStringList nomes;
    for (int i = 0; i < S.EmpresasVisiveis.size(); ++i) {
      const QString nome = QStringLiteral("bmVisivel%1").arg(i);
      nomes << u':' + nome;
      sel.append({nome, S.EmpresasVisiveis[i]});
    }
    cond << (nomes.isEmpty() ? QStringLiteral("1=0")
                             : QStringLiteral("recpag.Empresa in (") + nomes.join(u',') + u')');
  }
  QString juncao;
  if (!P.Atividade.trimmed().isEmpty()) {
    cond << QStringLiteral("cliente.atividade=:bmAtividade");
    sel.append({QStringLiteral("bmAtividade"), P.Atividade.trimmed()});
    juncao = QStringLiteral("inner ") + JuncaoClienteDaEmpresaSql(QStringLiteral("recpag"));
  }
  const QString condicao = cond.join(QStringLiteral(" and "));

  // The completion.
  const QDateTime agora = DateTimeToQDateTime(AgoraServidor(S.Rede).DataHora);
  ParametrosSql comp;
  QString conjunto = QStringLiteral("set ");
  if (Pagamento.isValid()) {
    conjunto += QStringLiteral("recpag.datapagamento=:bmPagamento");
    comp.append({QStringLiteral("bmPagamento"), Pagamento});
  } else {
    conjunto += QStringLiteral("recpag.datapagamento=recpag.datavencimento");
  }
  conjunto += QStringLiteral(" , recpag.valorreal=recpag.valorprevisto");
  if (P.Conciliado) conjunto += QStringLiteral(" ,recpag.conciliado='SIM'");
  conjunto += QStringLiteral(" ,recpag.operador=:bmOperador ,recpag.datahoraatualizado=:bmAgora");
  comp.append({QStringLiteral("bmOperador"), S.Apelido()});
  comp.append({QStringLiteral("bmAgora"), agora});
  const std::pair<const QString*, const char*> completar[] = {
      {&P.Conta, "clienteconta"}, {&P.TipoLancamento, "tipolancamento"}, {&P.Forma, "formapagamento"}};
  for (const auto& [valor, coluna] : completar) {
    if (valor->trimmed().isEmpty()) continue;
    const QString nome = QStringLiteral("bm_") + QLatin1String(coluna);
    if (valor == &P.TipoLancamento)
      // The origin of an apportionment or a distribution (DISTRIBUIDOR under a
      // group code) stays so: made NORMAL or DISTRIBUIDO it would count beside
      // its shares in the income statement, and as DISTRIBUIDO it would leave
      // the account balances.
      conjunto += QStringLiteral(" ,recpag.tipolancamento=if(recpag.tipolancamento='DISTRIBUIDOR' and "
                                 "coalesce(recpag.documentoauxiliar,'')<>'',recpag.tipolancamento,:%1)")
                      .arg(nome);
    else
      conjunto += QStringLiteral(" ,recpag.%1=:%2").arg(QLatin1String(coluna), nome);
    comp.append({nome, valor->trimmed()});
  }
  conjunto += QStringLiteral(" ,recpag.tipo=:bmNovoTipo");
  comp.append({QStringLiteral("bmNovoTipo"), TipoBaixaMultipla(P.Tipo)});

  QList<qint64> recnos;
  {
    TZQuery q(S.Rede);
    AbreConsultaParametros(&q, S.Rede,
                           QStringLiteral("select recpag.recno from recpag ") + juncao + QStringLiteral(" where ") +
                               condicao + QStringLiteral(" order by recpag.recno"),
                           sel);
    for (q.First(); !q.Eof(); q.Next()) recnos.append(q.Fields(0)->AsLargeInt());
  }
  MostraProgresso(QStringLiteral("Baixa Multipla"), QStringLiteral("criar"), QString(), -1, int(recnos.size()));
  try {
    int baixados = 0;
    ExecutaLancamento(
        [&] {
          baixados = 0;
          // The account and form the settled rows are completed with, picked
          // from the lists the dialog read when it opened, as stored now:
          // another workstation may have deleted or disabled the account, or
          // deleted or renamed the form, since; the rows would be settled in
          // an account no balance shows, or under a form no register holds.
          if (!P.Conta.trimmed().isEmpty() &&
              !CadastroNoLancamento(
                  S.Rede, QStringLiteral("select 1 from conta where clienteconta=:valor and coalesce(ativa,'')<>'N'"),
                  P.Conta.trimmed()))
            throw EDatabaseError(QStringLiteral("a conta [") + P.Conta.trimmed() +
                                 QStringLiteral("] foi excluída ou desativada em outra estação: nada foi gravado !!!"));
          if (!P.Forma.trimmed().isEmpty() &&
              !CadastroNoLancamento(S.Rede, QStringLiteral("select 1 from formapag where descricao=:valor"),
                                    P.Forma.trimmed()))
            throw EDatabaseError(QStringLiteral("a forma de pagamento [") + P.Forma.trimmed() +
                                 QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!"));
          // Only a row that still meets the whole selection is settled: still
          // open and of the kind chosen, and still of the due dates, company,
          // customer, form, document and activity chosen (another workstation
          // may have settled it, sent it to lost funds, or moved it out of the
          // selection since it was selected), and only those are counted.
          for (const qint64 recno : recnos) {
            ParametrosSql p = comp;
            p.append(sel);
            p.append({QStringLiteral("bmRecno"), recno});
            baixados += ExecutaSqlLancamento(QStringLiteral("update recpag ") + juncao + u' ' + conjunto +
                                                 QStringLiteral(" where recpag.recno=:bmRecno and ") + condicao,
                                             p, S.Rede) > 0
                            ? 1
                            : 0;
            MostraProgresso(QString(), QStringLiteral("andamento"), QString(), 1, 0);
          }
        },
        S.Rede);
    r.Quantidade = baixados;
  } catch (const EDatabaseError& e) {
    r.Erro = e.Message();
  }
  ParametrosSql todos = comp;
  todos.append(sel);
  r.Log = textoLogBaixa(QStringLiteral("update recpag ") + juncao + u' ' + conjunto + QStringLiteral(" where ") + condicao,
                        todos) +
          QStringLiteral(" ( Qtde=") + QString::number(r.Quantidade) + QStringLiteral(" )");
  GravaLog(AutorFinanceiro(S), QStringLiteral("Baixa Multipla"), r.Log);
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  return r;
}

QString MensagemBaixaMultipla(const SessaoFinanceiro& S, const ResultadoBaixaMultipla& R) {
  if (!R.Erro.isEmpty())
    return S.Apelido() + QStringLiteral(", não foi possível realizar a baixa, nada foi baixado !!!\r\n\r\n") +
           R.Erro;
  if (R.Quantidade == 0)
    return QStringLiteral("Nenhum Lançamento atendeu aos seus Parametros ") + S.Apelido() +
           QStringLiteral(", Tente outra vez !!!");
  return QStringLiteral("Foram Baixados ( ") + QString::number(R.Quantidade) + QStringLiteral(" ) Lançamentos, ") +
         S.Apelido() + QStringLiteral(" !!!");
}
