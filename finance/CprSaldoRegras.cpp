#include "finance/CprSaldoRegras.h"

#include <QMap>
#include <QVariantList>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

Currency somaSaldo(Currency a, Currency b) { return Currency::deBruto(a.bruto() + b.bruto()); }
Currency negaSaldo(Currency a) { return Currency::deBruto(-a.bruto()); }
double dinheiroSql(Currency a) { return double(a.bruto()) / 10000.0; }

// The rows here are keyed as the server compares account names (case, accents
// and trailing blanks aside), so each stage's sums meet their account's row.
QString chaveConta(const QString& Conta) { return ChaveComoBanco(Conta); }

// The rows of a run, one per account.
struct ContasSaldo {
  QMap<QString, LinhaSaldo> Linhas;
  LinhaSaldo* acha(const QString& Conta) {
    auto i = Linhas.find(chaveConta(Conta));
    return i == Linhas.end() ? nullptr : &*i;
  }
  LinhaSaldo& cria(const QString& Conta) {
    LinhaSaldo& l = Linhas[chaveConta(Conta)];
    l.ClienteConta = Conta;
    return l;
  }
};

// Sums by account of a grouped selection (account, sum).
QList<QPair<QString, Currency>> somasPorConta(TZConnection* Rede, const QString& Sql, const ParametrosSql& P) {
  // Only the values the selection names are bound.
  ParametrosSql usados;
  for (const ParametroSql& p : P)
    if (Sql.contains(u':' + p.Nome)) usados.append(p);
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede, Sql, usados))
    throw EDatabaseError(QStringLiteral("Não foi possível ler os saldos das contas."));
  QList<QPair<QString, Currency>> r;
  for (; !q.Eof(); q.Next()) r.append({q.Fields(0)->AsString(), Currency(q.Fields(1)->AsCurrency())});
  return r;
}

// The conditions every selection of a run shares: the split's shares left out,
// and the chosen account.
QString comunsSaldo(const QString& Conta, ParametrosSql& P) {
  QString w = QStringLiteral(" and coalesce(tipolancamento,'')<>'DISTRIBUIDO'");
  if (!Conta.isEmpty()) {
    w += QStringLiteral(" and clienteconta=:conta");
    P.append({QStringLiteral("conta"), Conta});
  }
  return w;
}

// The archive: received (4) and paid (3, 6), only reconciled rows when asked;
// the same sums in both pairs of columns, outputs negative.
ContasSaldo historicoSaldo(const SessaoFinanceiro& S, const QString& Conta, bool SoConciliado) {
  ContasSaldo c;
  ParametrosSql p;
  const QString w = comunsSaldo(Conta, p) +
                    (SoConciliado ? QStringLiteral(" and conciliado='SIM'") : QString()) +
                    QStringLiteral(" group by clienteconta");
  const QString base = QStringLiteral("select clienteconta,sum(valorreal) from hstconta where ");
  for (const auto& [conta, soma] : somasPorConta(S.Rede, base + QStringLiteral("tipo='4'") + w, p)) {
    LinhaSaldo& l = c.cria(conta);
    l.EntradaConciliada = l.EntradaNaoConciliada = soma;
  }
  for (const auto& [conta, soma] : somasPorConta(S.Rede, base + QStringLiteral("tipo in ('3','6')") + w, p)) {
    LinhaSaldo* l = c.acha(conta);
    if (!l) l = &c.cria(conta);
    l->SaidaConciliada = l->SaidaNaoConciliada = negaSaldo(soma);
  }
  for (LinhaSaldo& l : c.Linhas) l.Saldo = somaSaldo(l.EntradaConciliada, l.SaidaConciliada);
  return c;
}

// tempsaldo holds Linhas, numbered in their order, and nothing else.
void escreveSaldo(const SessaoFinanceiro& S, const QList<LinhaSaldo>& Linhas) {
  const QString tabela = S.TabelaMaquina(QStringLiteral("tempsaldo"));
  ExecutaLancamento(
      [&] {
        ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, S.Tmp);
        for (qsizetype i = 0; i < Linhas.size(); i += 500) {
          QList<QVariantList> valores;
          for (qsizetype j = i; j < qMin(i + 500, Linhas.size()); ++j) {
            const LinhaSaldo& l = Linhas[j];
            valores.append({j + 1, l.Empresa, l.ClienteConta, dinheiroSql(l.Entrada), dinheiroSql(l.Saida),
                            dinheiroSql(l.EntradaConciliada), dinheiroSql(l.SaidaConciliada),
                            dinheiroSql(l.EntradaNaoConciliada), dinheiroSql(l.SaidaNaoConciliada),
                            dinheiroSql(l.Saldo), dinheiroSql(l.SaldoNaoConciliado),
                            dinheiroSql(l.SaldoRealComLimite), dinheiroSql(l.SaldoFuturoComLimite),
                            dinheiroSql(l.SaldoRealComLastro), dinheiroSql(l.SaldoFuturoComLastro),
                            dinheiroSql(l.SaldoRealizado), dinheiroSql(l.Recebervencido),
                            dinheiroSql(l.Pagarvencido), dinheiroSql(l.Limite), dinheiroSql(l.Lastro)});
          }
          ParametrosSql p;
          const QString linhas = ParametrosLinhas(valores, p);
          ExecutaSqlLancamento(
              QStringLiteral("insert into ") + tabela +
                  QStringLiteral(" (Recno,Empresa,ClienteConta,Entrada,Saida,EntradaConciliada,SaidaConciliada,"
                                 "EntradaNaoConciliada,SaidaNaoConciliada,Saldo,SaldoNaoConciliado,SaldoRealComLimite,"
                                 "SaldoFuturoComLimite,SaldoRealComLastro,SaldoFuturoComLastro,SaldoRealizado,"
                                 "Recebervencido,Pagarvencido,limite,lastro) values ") +
                  linhas,
              p, S.Tmp);
        }
      },
      S.Tmp);
}

Currency somaSaldos(const ContasSaldo& C) {
  Currency t;
  for (const LinhaSaldo& l : C.Linhas) t = somaSaldo(t, l.Saldo);
  return t;
}

// Lower case without quotes: how the company of a row and of its register are compared.
QString minusculoSemAspasSaldo(const QString& Texto) {
  QString t = Texto.toLower();
  t.remove(u'\'');
  t.remove(u'"');
  return t;
}

// The alert panel tells the step while it runs and is hidden after it, however
// the step ends.
struct AlertaSaldo {
  explicit AlertaSaldo(const QString& Texto) { MostraAlerta(Texto); }
  ~AlertaSaldo() { MostraAlerta(QString()); }
  AlertaSaldo(const AlertaSaldo&) = delete;
  AlertaSaldo& operator=(const AlertaSaldo&) = delete;
};

ContasSaldo historicoComAlerta(const SessaoFinanceiro& S, const QString& Conta, bool SoConciliado) {
  const AlertaSaldo a(QStringLiteral("Calculando Saldo de Histórico, Aguarde um Instante..."));
  return historicoSaldo(S, Conta, SoConciliado);
}

}  // namespace

Currency CalculaSaldoHistorico(const SessaoFinanceiro& S, const QString& Conta, bool SoConciliado) {
  ContasSaldo c;
  ExecutaLancamento([&] { c = historicoComAlerta(S, Conta, SoConciliado); }, S.Rede);
  escreveSaldo(S, c.Linhas.values());
  return somaSaldos(c);
}

Currency CalculaSaldoAnterior(const SessaoFinanceiro& S, const QString& Conta, const QDate& Data, bool SoConciliado,
                              const std::function<void()>& NaMesmaLeitura) {
  ContasSaldo c;
  ExecutaLancamento(
      [&] {
        c = historicoComAlerta(S, Conta, SoConciliado);
        const AlertaSaldo a(QStringLiteral("Calculando Saldo Anterior a Data de [ ") +
                            Data.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) +
                            QStringLiteral(" ] aguarde um Instante..."));
        ParametrosSql p{{QStringLiteral("corte"), Data.addDays(-1)},
                        {QStringLiteral("cartao"), QString::fromLatin1(ContaCartaoPendente)}};
        const QString w = comunsSaldo(Conta, p) +
                          (SoConciliado ? QStringLiteral(" and conciliado='SIM'") : QString()) +
                          QStringLiteral(" group by clienteconta");
        const QString base = QStringLiteral("select clienteconta,sum(valorreal) from recpag where datapagamento<=:corte "
                                            "and clienteconta<>:cartao and ");
        for (const auto& [conta, soma] : somasPorConta(S.Rede, base + QStringLiteral("tipo='4'") + w, p)) {
          if (LinhaSaldo* l = c.acha(conta)) {
            l->EntradaConciliada = somaSaldo(l->EntradaConciliada, soma);
            l->EntradaNaoConciliada = somaSaldo(l->EntradaNaoConciliada, soma);
          } else {
            LinhaSaldo& n = c.cria(conta);
            n.EntradaConciliada = n.EntradaNaoConciliada = soma.bruto() > 0 ? soma : Currency();
          }
        }
        for (const auto& [conta, soma] : somasPorConta(S.Rede, base + QStringLiteral("tipo in ('3','6')") + w, p)) {
          if (LinhaSaldo* l = c.acha(conta)) {
            l->SaidaConciliada = somaSaldo(l->SaidaConciliada, negaSaldo(soma));
            l->SaidaNaoConciliada = somaSaldo(l->SaidaNaoConciliada, negaSaldo(soma));
          } else {
            LinhaSaldo& n = c.cria(conta);
            n.SaidaConciliada = n.SaidaNaoConciliada = soma.bruto() > 0 ? negaSaldo(soma) : Currency();
          }
        }
        if (NaMesmaLeitura) NaMesmaLeitura();
      },
      S.Rede);
  for (LinhaSaldo& l : c.Linhas)
    l.Saldo = SoConciliado ? somaSaldo(l.EntradaConciliada, l.SaidaConciliada)
                           : somaSaldo(l.EntradaNaoConciliada, l.SaidaNaoConciliada);
  escreveSaldo(S, c.Linhas.values());
  return somaSaldos(c);
}

QList<LinhaSaldo> ProcessaSaldo(const SessaoFinanceiro& S, const PedidoSaldo& P, const QDate& Hoje,
                                const std::function<void(int)>& Progresso) {
  const auto passo = [&](int n) {
    if (Progresso) Progresso(n);
  };
  ContasSaldo c;
  // Investment and confidential accounts are shown only to a holder of the
  // right, as the account list offers them: the investment box, greyed for the
  // others, is no way round it, nor is an account typed or listed with all.
  const bool reservadas = S.TemDireito(QStringLiteral("cpracessoinvestimento"));
  const bool investimento = P.Investimento && reservadas;
  struct Registro {
    QString Empresa, Tipo, Ativa;
    Currency Limite, Lastro;
  };
  QMap<QString, Registro> registros;
  ExecutaLancamento(
      [&] {
        registros.clear();
        // The archive seeds the rows (no company yet).
        c = historicoSaldo(S, P.Conta, false);
        passo(1);
        // The accounts of the register: the chosen account does not narrow them.
        {
          ParametrosSql p;
          QString sql = QStringLiteral("select empresa,clienteconta,limite,lastro from conta where "
                                       "coalesce(ativa,'')<>'N'");
          if (!P.Empresa.trimmed().isEmpty()) {
            sql += QStringLiteral(" and empresa=:empresa");
            p.append({QStringLiteral("empresa"), P.Empresa.trimmed()});
          } else if (S.EmpresasLimitadas()) {
            // A user who sees only some companies of the group, no company
            // chosen: the accounts of his companies, as his choice offers him
            // only those and the accounts list shows him only their entries.
            QStringList nomes;
            for (int i = 0; i < S.EmpresasVisiveis.size(); ++i) {
              nomes << QStringLiteral(":visivel%1").arg(i);
              p.append({QStringLiteral("visivel%1").arg(i), S.EmpresasVisiveis[i]});
            }
            sql += nomes.isEmpty() ? QStringLiteral(" and 1=0")
                                   : QStringLiteral(" and empresa in (") + nomes.join(u',') + u')';
          }
          if (!investimento) sql += QStringLiteral(" and ") + SqlContaSemInvestimento();
          if (!reservadas) sql += QStringLiteral(" and ") + SqlContaNaoSigilosa();
          TZQuery q(S.Rede);
          AbreConsultaParametros(&q, S.Rede, sql, p);
          for (; !q.Eof(); q.Next()) {
            const QString conta = q.Fields(1)->AsString();
            LinhaSaldo* l = c.acha(conta);
            if (!l) {
              l = &c.cria(conta);
              l->Empresa = q.Fields(0)->AsString();
            }
            l->Limite = Currency(q.Fields(2)->AsCurrency());
            l->Lastro = Currency(q.Fields(3)->AsCurrency());
          }
        }
        passo(2);
        // The register of every account, for the final pass.
        {
          TZQuery q(S.Rede);
          AbreConsultaParametros(&q, S.Rede, QStringLiteral("select clienteconta,empresa,tipo,ativa,limite,lastro "
                                                            "from conta order by recno"),
                                 {});
          for (; !q.Eof(); q.Next()) {
            const QString chave = chaveConta(q.Fields(0)->AsString());
            if (registros.contains(chave)) continue;
            registros.insert(chave, {q.Fields(1)->AsString(), q.Fields(2)->AsString(), q.Fields(3)->AsString(),
                                     Currency(q.Fields(4)->AsCurrency()), Currency(q.Fields(5)->AsCurrency())});
          }
        }
        // The stages: movements of the period, cumulative sums up to the end,
        // open items due up to the end and those already overdue; read in one
        // pass over the rows, a sum per stage (NULL where the stage has no row).
        ParametrosSql p{{QStringLiteral("inicio"), P.Inicio}, {QStringLiteral("fim"), P.Fim},
                        {QStringLiteral("hoje"), Hoje}};
        const QString w = comunsSaldo(P.Conta, p) + QStringLiteral(" group by clienteconta");
        const QString real = QStringLiteral("valorreal"), previsto = QStringLiteral("valorprevisto");
        const QString entradas = QStringLiteral("tipo in ('2','4')"), saidas = QStringLiteral("tipo in ('1','3','5','6')");
        const QString periodo = QStringLiteral(" and datapagamento>=:inicio and datapagamento<=:fim");
        const QString ate = QStringLiteral(" and datapagamento<=:fim");
        const QString aberto = QStringLiteral(" and conciliado='NÃO' and datavencimento<=:fim");
        const QString vencido = aberto + QStringLiteral(" and datavencimento<:hoje");
        using Campo = Currency LinhaSaldo::*;
        struct Etapa {
          QString Coluna, Condicao;
          Campo Destino;
          int Sinal;        // +1 adds the sum, -1 takes it off
          bool Atribui;     // the column takes the sum (signed) instead of adding it
          bool SoPositivo;  // only a sum above 0 is written
        };
        const QList<Etapa> etapas = {
            {real, entradas + periodo, &LinhaSaldo::Entrada, 1, true, false},
            {real, saidas + periodo, &LinhaSaldo::Saida, -1, true, true},
            {real, saidas + ate + QStringLiteral(" and conciliado='SIM'"), &LinhaSaldo::SaidaConciliada, -1, false, false},
            {real, entradas + ate + QStringLiteral(" and conciliado='SIM'"), &LinhaSaldo::EntradaConciliada, 1, false,
             false},
            {real, saidas + ate, &LinhaSaldo::SaidaNaoConciliada, -1, false, false},
            {real, entradas + ate, &LinhaSaldo::EntradaNaoConciliada, 1, false, false},
            {previsto, QStringLiteral("tipo='2'") + aberto, &LinhaSaldo::SaldoNaoConciliado, 1, false, false},
            {previsto, QStringLiteral("tipo in ('1','5')") + aberto, &LinhaSaldo::SaldoNaoConciliado, -1, false, false},
            {previsto, QStringLiteral("tipo='2'") + vencido, &LinhaSaldo::Recebervencido, 1, false, false},
            {previsto, QStringLiteral("tipo in ('1','5')") + vencido, &LinhaSaldo::Pagarvencido, 1, false, false},
        };
        QStringList somas;
        for (const Etapa& e : etapas)
          somas << QStringLiteral("sum(case when ") + e.Condicao + QStringLiteral(" then coalesce(") + e.Coluna +
                       QStringLiteral(",0) end)");
        TZQuery q(S.Rede);
        if (!AbreConsultaParametros(&q, S.Rede,
                                    QStringLiteral("select clienteconta,") + somas.join(u',') +
                                        QStringLiteral(" from recpag where 1=1") + w,
                                    p))
          throw EDatabaseError(QStringLiteral("Não foi possível ler os saldos das contas."));
        for (; !q.Eof(); q.Next()) {
          LinhaSaldo* l = c.acha(q.Fields(0)->AsString());
          if (!l) continue;  // accounts without a row are not touched
          for (int k = 0; k < etapas.size(); ++k) {
            const Etapa& e = etapas[k];
            if (q.Fields(k + 1)->IsNull()) continue;  // no row of the stage
            const Currency soma(q.Fields(k + 1)->AsCurrency());
            if (e.SoPositivo && soma.bruto() <= 0) continue;
            const Currency v = e.Sinal < 0 ? negaSaldo(soma) : soma;
            l->*e.Destino = e.Atribui ? v : somaSaldo(l->*e.Destino, v);
          }
        }
        for (int n = 3; n <= 12; ++n) passo(n);
      },
      S.Rede);

  passo(13);
  // The final pass: the balances, and the rows the filter leaves out.
  QList<LinhaSaldo> r;
  const QString empresa = P.Empresa.trimmed();
  for (LinhaSaldo l : c.Linhas) {
    const auto reg = registros.constFind(chaveConta(l.ClienteConta));
    if (reg != registros.constEnd()) {
      l.Limite = reg->Limite;
      l.Lastro = reg->Lastro;
      l.Saldo = somaSaldo(l.EntradaConciliada, l.SaidaConciliada);
      l.SaldoRealizado = somaSaldo(l.EntradaNaoConciliada, l.SaidaNaoConciliada);
      l.SaldoNaoConciliado = somaSaldo(l.SaldoRealizado, l.SaldoNaoConciliado);
      l.SaldoRealComLimite = somaSaldo(l.Saldo, reg->Limite);
      l.SaldoFuturoComLimite = somaSaldo(l.SaldoNaoConciliado, reg->Limite);
      l.SaldoRealComLastro = somaSaldo(l.Saldo, reg->Lastro);
      l.SaldoFuturoComLastro = somaSaldo(l.SaldoNaoConciliado, reg->Lastro);
      if ((!empresa.isEmpty() || S.EmpresasLimitadas()) &&
          (l.Empresa.trimmed().isEmpty() || minusculoSemAspasSaldo(l.Empresa) != minusculoSemAspasSaldo(reg->Empresa)))
        continue;
      if (TipoContaInvestimento(reg->Tipo) && !investimento) continue;
      if (TipoContaSigilosa(reg->Tipo) && !reservadas) continue;
      if (reg->Ativa.trimmed() == u"N") continue;
    } else {
      l.SaldoRealComLimite = l.SaldoRealComLastro = l.Saldo;
      l.SaldoFuturoComLimite = l.SaldoFuturoComLastro = l.SaldoNaoConciliado;
    }
    if (chaveConta(l.ClienteConta) == chaveConta(QString::fromLatin1(ContaCartaoPendente))) continue;
    if (!P.ContasZeradas && (l.SaldoFuturoComLimite.bruto() == 0 || l.ClienteConta.trimmed().isEmpty())) continue;
    r.append(l);
  }

  // The total line: every column but the limit and the backing. The realised
  // movements ("Ent Realizada", "Saída Realizada") are summed too: a total row
  // showing 0,00 under columns whose rows hold amounts would be a wrong figure.
  LinhaSaldo t;
  t.ClienteConta = QString::fromLatin1(ContaTotalSaldo);
  for (const LinhaSaldo& l : r)
    for (Currency LinhaSaldo::* campo :
         {&LinhaSaldo::Entrada, &LinhaSaldo::Saida, &LinhaSaldo::EntradaConciliada, &LinhaSaldo::SaidaConciliada,
          &LinhaSaldo::EntradaNaoConciliada, &LinhaSaldo::SaidaNaoConciliada,
          &LinhaSaldo::SaldoNaoConciliado, &LinhaSaldo::SaldoRealizado, &LinhaSaldo::SaldoFuturoComLimite,
          &LinhaSaldo::SaldoRealComLimite, &LinhaSaldo::Saldo, &LinhaSaldo::Recebervencido, &LinhaSaldo::Pagarvencido,
          &LinhaSaldo::SaldoRealComLastro, &LinhaSaldo::SaldoFuturoComLastro})
      t.*campo = somaSaldo(t.*campo, l.*campo);
  r.append(t);
  passo(14);
  escreveSaldo(S, r);
  passo(EtapasSaldo);
  return r;
}

QString PeriodoSaldo(const PedidoSaldo& P) {
  return P.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
         P.Fim.toString(QStringLiteral("dd/MM/yyyy"));
}
