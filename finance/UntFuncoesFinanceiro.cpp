/*
 * Checks a customer's credit before a sale, builds the table a deposit commitment is printed from
 * and composes the collection letters. The commitment cuts the condition out of the caller's
 * select, narrows it by the workstation's marks, works out what each receivable is worth today and
 * hands back the name of the filled table. The letter runs the caller's select as it stands and
 * joins the customer's debts to the sender's settings, the fixed texts and the debtor's address.
 * Connections and user come from the session, but the fine and interest rates are read from
 * program-wide values.
 */
#include "finance/UntFuncoesFinanceiro.h"

#include <QHash>
#include <QSet>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/CasasDecimais.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprArqRegras.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

using sqltexto::q;

// The marks and the commitment's table live on this connection, the entries on S.Rede. The two may
// differ, so no statement here joins a work table with recpag; values travel through memory
// instead.
TZConnection* tmpFinanceiro(const SessaoPrograma& S) { return EscolheConexao(S.Tmp, S.Rede); }

// Only the first ten characters count, which drops a time of day. Text in neither form, a zero
// date included, gives an invalid date, and callers take that as no due date.
QDate diaFinanceiro(const QString& Texto) {
  const QString t = Texto.left(10);
  QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  return d;
}

// A word of SQL at position i (case ignored), not part of a longer name.
bool palavraEm(const QString& s, int i, QLatin1String p) {
  if (i + int(p.size()) > s.size()) return false;
  if (QStringView(s).mid(i, p.size()).compare(p, Qt::CaseInsensitive) != 0) return false;
  // Keeps "where" from being found inside "somewhere", or "order" inside "border" or "order_id".
  const auto parteDeNome = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
  if (i > 0 && parteDeNome(s.at(i - 1))) return false;
  const int fim = i + int(p.size());
  return fim >= s.size() || !parteDeNome(s.at(fim));
}

// The first column of the first row of a select with bound values; empty without a row.
QString valorFinanceiro(TZConnection* Rede, const QString& Sql, const ParametrosSql& Parametros) {
  TZQuery z(Rede);
  // A failed query and a query without rows look the same to the caller: both give an empty text.
  if (!AbreConsultaParametros(&z, Rede, Sql, Parametros)) return QString();
  z.First();
  return z.Eof() || z.FieldCount() == 0 ? QString() : z.Fields(0)->AsString();
}

// The first column of the first row of a select as a number (0 without a row),
// read as the number it is, never through its text in the program's format.
double numeroFinanceiro(TZConnection* Rede, const QString& Sql, const ParametrosSql& Parametros) {
  TZQuery z(Rede);
  if (!AbreConsultaParametros(&z, Rede, Sql, Parametros)) return 0;
  z.First();
  return z.Eof() || z.FieldCount() == 0 ? 0 : z.Fields(0)->AsFloat();
}

}  // namespace

// True lets the sale go on. A customer not on file passes and leaves Preco untouched; a negative
// limit refuses whatever the amount; zero means no limit is applied. Otherwise the forecast
// amounts of the customer's receivables, summed by name over all companies and without fine or
// interest, plus Valor must stay within the limit.
bool VerificaLimiteCredito(const SessaoPrograma& S, const QString& Cliente, const QString& Empresa, double Valor,
                           QString* Preco) {
  // The customer of the document's company: a name another shop's customer
  // bears too (entered first) would judge this one by that one's limit and
  // give the sale that one's price list.
  TZQuery c(S.Rede);
  // The empresa value serves the clause that EmpresaPrimeiroSql appends. Only the first row is
  // read, so the order that clause gives decides which customer of that name is judged.
  AbreConsultaParametros(&c, S.Rede,
                         QStringLiteral("select recno,preco,limitecredito from cliente where fantasia=:c") +
                             EmpresaPrimeiroSql(),
                         {{QStringLiteral("c"), Cliente}, {QStringLiteral("empresa"), Empresa}});
  c.First();
  if (c.Eof()) return true;
  // Filled before the limit is tested, so the caller has the price list even when the sale is
  // refused.
  if (Preco) *Preco = c.FieldByName(QStringLiteral("preco"))->AsString();
  const double limite = c.FieldByName(QStringLiteral("limitecredito"))->AsFloat();
  c.Close();
  if (limite < 0) {
    MostraMensagem(S.Apelido() + QStringLiteral(" este cliente está com limite de negativo, Será necessário "
                                                "regularizar isso Primeiro !!!"),
                   QStringLiteral("Operação Cancelada..."), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  if (limite == 0) return true;
  // Each receivable counts once, by the word of its company's form (its own row,
  // else the row of no company).
  const double divida = numeroFinanceiro(
      S.Rede,
      QStringLiteral("select coalesce(sum(ValorPrevisto),0) from recpag where recpag.Cliente=:c and "
                     "(recpag.tipo='2' or recpag.tipo='8') and upper(coalesce(") +
          FormaDaEmpresaSql(QStringLiteral("fe.DebitarLimiteCreditoCliente"), QStringLiteral("recpag.formapagamento"),
                            QStringLiteral("recpag.empresa")) +
          QStringLiteral(",''))<>'N'"),
      {{QStringLiteral("c"), Cliente}});
  // On the cent: 969,82 owed and 395,79 more are a limit of 1365,61.
  if (ComparaNasCasas(limite, divida + Valor, CasasDinheiro) < 0) {
    // Reaching the limit exactly is still allowed: with a limit of 1000,00 and 900,00 owed, a sale
    // of 100,00 passes and one of 100,01 is refused here.
    MostraMensagem(S.Apelido() + QStringLiteral(", este cliente está com limite de crédito estourado Será "
                                                "necessário quitar os débitos ou aumentar o Limite !!!"),
                   QStringLiteral("Operação cancelada..."), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  return true;
}

QString VerificaFundosPerdidos(const SessaoPrograma& S, const QString& Cliente) {
  // One record number is enough, as only the existence of a type 8 entry matters. The text
  // returned is a warning, and blocking is left to the caller.
  const bool tem =
      !valorFinanceiro(S.Rede, QStringLiteral("select recno from recpag where Cliente=:c and Tipo='8' limit 0,1"),
                       {{QStringLiteral("c"), Cliente}})
           .isEmpty();
  return tem ? QStringLiteral("Cliente encontra-se com Vencimentos em Fundos Perdidos !!!") : QString();
}

// Scans the select once, with aspa holding the quote character currently open, so words inside
// literals and quoted names are ignored. For "select * from recpag where cliente='order 5' order
// by documento" the result is "cliente='order 5'". Without a where the result is empty. Only
// "order" ends the condition, so a group by or limit directly after it would be taken as part of
// it.
QString CondicaoSqlChamador(const QString& Sql) {
  int inicio = -1;
  QChar aspa;
  for (int i = 0; i < Sql.size(); ++i) {
    const QChar c = Sql.at(i);
    if (!aspa.isNull()) {
      // Without this skip, the quote in \' would close the literal too early and the rest of it
      // would be read as SQL.
      if (c == u'\\') {
        ++i;  // an escaped character inside the literal
      } else if (c == aspa) {
        // Steps onto the second quote of the pair and stays inside, so 'D''Oeste' is one literal.
        if (i + 1 < Sql.size() && Sql.at(i + 1) == aspa) ++i;  // a doubled quote
        else aspa = QChar();
      }
      continue;
    }
    if (c == u'\'' || c == u'"' || c == u'`') {
      aspa = c;
      continue;
    }
    // Only the first where counts; one in a later subselect finds inicio already set. With the
    // word at position 21 the condition starts at 26, and adding 4 plus the loop's own step
    // resumes the scan there.
    if (inicio < 0 && palavraEm(Sql, i, QLatin1String("where"))) {
      inicio = i + 5;
      i += 4;
    } else if (inicio >= 0 && palavraEm(Sql, i, QLatin1String("order"))) {
      // The first "order" after the where closes the condition, so the condition must not contain
      // a subselect with an order of its own.
      return Sql.mid(inicio, i - inicio).trimmed();
    }
  }
  return inicio < 0 ? QString() : Sql.mid(inicio).trimmed();
}

double ValorCompromissoDeposito(double Valor, const QDate& Vencimento, bool Pago, const QDate& Hoje) {
  // Positive only when the due date has passed: due on the 10th and seen on the 13th gives 3. Due
  // today gives 0, and so does an invalid date, so neither is charged.
  const qint64 dias = Vencimento.isValid() && Hoje.isValid() ? Vencimento.daysTo(Hoje) : 0;
  // Overdue: at the cent once, as the accounts list and the receipt ask it (50,00
  // a day late at 2 % and 0,33 % a day is 51,17; kept at the fourth place,
  // 51,1650 printed 51,16).
  if (!Pago && dias > 0) return double(ValorComMultaEJuros(Currency(Valor), int(dias), MultaAtraso, JurosMora));
  // Paid or not overdue, the amount keeps the four decimals of the work table's column: 12,34567
  // becomes 12,3457.
  return std::round(Valor * 10000) / 10000;
}

QString TabelaMarcasFinanceiro(const SessaoPrograma& S) { return S.TabelaMaquina(QStringLiteral("marca")); }

// On success Tabela names a filled table and Linhas its row count. It is an ordinary table that
// stays after the return because the caller prints from it. On a refusal Recusado is set, no table
// has been created and Tabela is still empty.
CompromissoDeposito MontaCompromissoDeposito(const SessaoPrograma& S, const QString& Sql, const QString& Origem) {
  CompromissoDeposito r;
  // 1. The selection: the marked record numbers (as whole numbers), else the
  // caller's condition.
  QStringList marcas;
  // Repeated marks must count once, because the size of the list is later compared with the number
  // of entries found. The same mark stored twice would otherwise look like an entry that was
  // deleted.
  QSet<qint64> marcados;
  {
    TZQuery m(tmpFinanceiro(S));
    AbreConsulta(&m, tmpFinanceiro(S), QStringLiteral("select marca from ") + TabelaMarcasFinanceiro(S));
    for (m.First(); !m.Eof(); m.Next()) {
      bool ok = false;
      // A mark that is not a whole number is dropped, so only digits and a sign from the marks
      // table reach the SQL text.
      const qint64 n = m.FieldByName(QStringLiteral("marca"))->AsString().trimmed().toLongLong(&ok);
      if (ok && !marcados.contains(n)) {
        marcados.insert(n);
        marcas << QStringLiteral("recpag.recno=") + QString::number(n);
      }
    }
  }
  // The marks count only among the caller's rows: one the workstation left on
  // an entry the caller does not list (a payable, another customer, another
  // screen's) is none of them, and with none of its rows marked the caller's
  // rows are taken whole.
  const QString chamador = CondicaoSqlChamador(Sql);
  QString w = chamador;
  if (!marcas.isEmpty()) {
    const QString marcadas = marcas.join(QStringLiteral(" or "));
    // Both sides need their parentheses: "and" binds tighter than "or", so without them a mark
    // could bring in rows outside the caller's condition.
    const QString entre =
        chamador.isEmpty() ? marcadas : QStringLiteral("(") + chamador + QStringLiteral(") and (") + marcadas + u')';
    // With the caller listing 10 and 11: marks 11 and 90 print only 11. Mark 90 alone, still
    // stored, prints both 10 and 11, since the count of 1 equals the one mark. Mark 90 alone,
    // deleted, counts 0 against 1 and clears the condition.
    if (!PegaValorSql(QStringLiteral("select recno from recpag where ") + entre + QStringLiteral(" limit 1"), S.Rede)
             .isEmpty())
      w = entre;
    // None of the caller's rows marked, and a marked entry gone (deleted at
    // another workstation): the user meant that entry, not the whole list;
    // nothing is printed and he is told so.
    else if (PegaValorSql(QStringLiteral("select count(*) from recpag where ") + marcadas, S.Rede).toLongLong() <
             marcados.size())
      w.clear();
  }
  // An empty condition must select nothing. Left out, it would break the statement or take in the
  // whole table; it arises from a deleted mark or from a caller's select without a where.
  const QString onde = w.isEmpty() ? QStringLiteral("1=0") : u'(' + w + u')';
  // 2. The accounts screen prints one customer at a time.
  if (Origem.trimmed().toLower() == u"financeiro") {
    TZQuery g(S.Rede);
    AbreConsulta(&g, S.Rede,
                 QStringLiteral("select cliente from recpag where ") + onde + QStringLiteral(" group by cliente"));
    // Grouping gives one row per customer, so two rows already mean a mixed selection. The test
    // stands before the table is created, which leaves nothing to remove on refusal.
    if (g.RecordCount() >= 2) {
      MostraMensagem(S.Apelido() + QStringLiteral(" o filtro ou marcação deve conter apenas um cliente "
                                                  "selecionado !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      r.Recusado = true;
      return r;
    }
  }
  // 3. A work table of this run.
  r.Tabela = NomeTabelaTemporaria(S.Rede, S.Login.IdVendedor);
  TZConnection* tmp = tmpFinanceiro(S);
  // Clears a table left under the same name, on the connection where the new one is created.
  ExecutaSql(QStringLiteral("drop table if exists ") + r.Tabela, tmp);
  // The name and document columns of company and customer are not part of the first insert; they
  // stay null until step 6 and remain so when no record is found.
  ExecutaSql(QStringLiteral("CREATE TABLE ") + r.Tabela +
                 QStringLiteral("(empresa varchar(15) ,empresarazaosocial varchar(60) ,empresacnpj varchar(30) ,"
                                "cliente varchar(60),clifantasia varchar(60),clicgc varchar(20),clicpf "
                                "varchar(20),Documento varchar(20),DataVencimento date,ValorPrevisto double "
                                "(16,4),INDEX NewIndex (cliente,empresa))"),
             tmp);
  // 4, 5. The receivables with the amount due today.
  TZQuery z(S.Rede);
  AbreConsulta(&z, S.Rede,
               QStringLiteral("select recno,documento,nf,datavencimento,valorprevisto,datapagamento,valorreal,"
                              "numerodocumento,formapagamento,clienteconta,tipo,custosecundario,custoprincipal,"
                              "historico,datadocumento,cliente,tipolancamento,conciliado,datahoraatualizado,"
                              "operador,maquina,empresa from recpag where ") +
                   onde + QStringLiteral(" order by documento"));
  // Today is the server's date, so a wrong clock at the workstation does not change the days
  // overdue.
  const QDate hoje = diaFinanceiro(AgoraServidor(S.Rede).DataTexto);
  // The rows wait in memory because they are read on one connection and inserted on another.
  QList<QVariantList> linhas;
  QSet<QString> empresas;
  QSet<QPair<QString, QString>> clientes;  // customer, company
  const int total = z.RecordCount();
  const QString titulo = QStringLiteral("Gerando Compromisso de Deposito");
  MostraProgresso(titulo, QStringLiteral("criar"), titulo, -1, total);
  int n = 0;
  for (z.First(); !z.Eof(); z.Next()) {
    MostraProgresso(titulo, QStringLiteral("andamento"), QString::number(++n) + QStringLiteral(" de ") +
                                                                QString::number(total), 1, total);
    // A zero date ("0000-00-00") counts as unpaid, just like an empty one, so such an entry is
    // still charged for delay.
    const QString pago = z.FieldByName(QStringLiteral("datapagamento"))->AsString().trimmed();
    const QDate venc = diaFinanceiro(z.FieldByName(QStringLiteral("datavencimento"))->AsString());
    const double valor = ValorCompromissoDeposito(z.FieldByName(QStringLiteral("valorprevisto"))->AsFloat(), venc,
                                                  !pago.isEmpty() && !pago.startsWith(u"0000"), hoje);
    const QString empresa = z.FieldByName(QStringLiteral("empresa"))->AsString();
    const QString cliente = z.FieldByName(QStringLiteral("cliente"))->AsString();
    empresas << empresa;
    // Being sets, these hold each company and each customer and company pair once, so step 6 looks
    // them up once however many rows share them.
    clientes << qMakePair(cliente, empresa);
    // The values follow the column order of the insert below. A due date that could not be read is
    // stored as null.
    linhas << QVariantList{empresa, cliente, z.FieldByName(QStringLiteral("documento"))->AsString(),
                           venc.isValid() ? QVariant(venc) : QVariant(), valor};
  }
  z.Close();
  // Inserts in blocks to bound the size of one statement: 1200 rows go as 500, 500 and 200. The
  // parameters start empty in each block because ParametrosLinhas fills them for that block's
  // rows. With no rows the loop does not run and the table stays empty.
  for (int i = 0; i < linhas.size(); i += 500) {
    ParametrosSql p;
    const QString valores = ParametrosLinhas(linhas.mid(i, 500), p);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + r.Tabela +
                             QStringLiteral("(empresa,cliente,Documento,DataVencimento,ValorPrevisto) VALUES ") +
                             valores,
                         p, tmp);
  }
  r.Linhas = int(linhas.size());
  // 6. The companies' and customers' names and documents.
  for (const QString& e : empresas) {
    TZQuery d(S.Rede);
    AbreConsultaParametros(&d, S.Rede, QStringLiteral("select razaosocial,cnpj from empresa where descricao=:e"),
                           {{QStringLiteral("e"), e}});
    d.First();
    // A company missing from empresa leaves its name and number null, and the printed rows remain.
    if (d.Eof()) continue;
    ExecutaSqlLancamento(QStringLiteral("update ") + r.Tabela +
                             QStringLiteral(" set empresarazaosocial=:r,empresacnpj=:c where empresa=:e"),
                         {{QStringLiteral("r"), d.FieldByName(QStringLiteral("razaosocial"))->AsString()},
                          {QStringLiteral("c"), d.FieldByName(QStringLiteral("cnpj"))->AsString()},
                          {QStringLiteral("e"), e}},
                         tmp);
  }
  // Each row's customer is the one of its own company: a name another shop's
  // customer bears too (entered first) would print that one's document.
  for (const auto& [c, e] : clientes) {
    TZQuery d(S.Rede);
    AbreConsultaParametros(&d, S.Rede,
                           QStringLiteral("select fantasia,cgc,cpf from cliente where fantasia=:f") +
                               EmpresaPrimeiroSql(),
                           {{QStringLiteral("f"), c}, {QStringLiteral("empresa"), e}});
    d.First();
    if (d.Eof()) continue;
    // Matches on customer and company together, the same pair the lookup used. The coalesce lets a
    // null company equal an empty one; a plain equality with null would update no row.
    ExecutaSqlLancamento(QStringLiteral("update ") + r.Tabela +
                             QStringLiteral(" set clifantasia=:f,clicgc=:g,clicpf=:p where cliente=:c and "
                                            "coalesce(empresa,'')=coalesce(:e,'')"),
                         {{QStringLiteral("f"), d.FieldByName(QStringLiteral("fantasia"))->AsString()},
                          {QStringLiteral("g"), d.FieldByName(QStringLiteral("cgc"))->AsString()},
                          {QStringLiteral("p"), d.FieldByName(QStringLiteral("cpf"))->AsString()},
                          {QStringLiteral("c"), c},
                          {QStringLiteral("e"), e}},
                         tmp);
  }
  // Closes the progress window opened before the loop; a return added in between would have to do
  // the same.
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  return r;
}

// The letter's kind is matched without regard to case or surrounding blanks, and an unknown one
// gives empty texts. Endereco is used by letters 1 to 3, Mensagem by all but letter 3; both are
// inserted as given, so an empty address leaves a gap in the sentence.
TextosCarta TextosCartaCobranca(const QString& Tipo, const QString& Endereco, const QString& Mensagem) {
  const QString p = QStringLiteral("       ");
  const QString l = QStringLiteral("\n\n");  // an empty line
  const QString agradece = p + QStringLiteral("Agradecemos a atenção dispensada.") + l + p +
                           QStringLiteral("Para facilitar o seu atendimento apresente esta notificação.");
  const QString abertura1 = p + QStringLiteral("Informamos que encontra-se em nosso poder, títulos de sua "
                                               "responsabilidade acusando falta de pagamento, conforme relacionado "
                                               "abaixo.");
  TextosCarta t;
  const QString k = Tipo.trimmed().toLower();
  if (k == u"carta1") {
    t.Tipo = QStringLiteral("Carta 1");
    t.Abertura = abertura1;
    t.Corpo = p + QStringLiteral("Solicitamos a gentileza de comparecer em nosso escritório, a ") + Endereco +
              QStringLiteral(" para juntos encontrarmos uma solução da melhor forma possível.") + l + p +
              QStringLiteral("O seu comparecimento, evitará a contínua cobrança de encargos moratórios.") + l + p +
              Mensagem + l + agradece;
  } else if (k == u"carta2") {
    t.Tipo = QStringLiteral("Carta 2");
    t.Abertura = p + QStringLiteral("Apesar de os títulos vencidos relacionados a seguir terem sido objeto de varios "
                                    "telefonemas na tentativa de solucionar amigavelmente a dívida, ainda não "
                                    "recebemos nenhum posicionamento favorável de sua parte.");
    t.Corpo = p + QStringLiteral("Aguardamos seu comparecimento para tratar da pendência em pauta, tão logo receba "
                                 "esta correspondência, em nosso escritório situado a ") +
              Endereco + l + p + QStringLiteral("Tal providência ajudará a encontrarmos uma solução amigável.") + l +
              p + Mensagem + l + agradece;
  } else if (k == u"carta3") {
    t.Tipo = QStringLiteral("Carta 3");
    t.Abertura = p + QStringLiteral("Precisamos da URGENTE quitação do(s) título(s) abaixo relacionado(s).");
    t.Corpo = p +
              QStringLiteral("Após nossos diversos telefonemas nas últimas semanas, nós certamente aguardávamos seu "
                             "comparecimento até o presente momento. Ou, ao menos, um cordial posicionamento.") +
              l + p +
              QStringLiteral("Considerando seguidas tentativas amigáveis de cobrança cabe a nós, respeitosa e "
                             "amigavelmente alertá-lo de que o descumprimento a esta nossa última tentativa de "
                             "receber a dívida, até 03 (três) dias após o recebimento desta, acarretará incontinenti "
                             "na propositura das sanções cabíveis. Solicitamos poupar a ambos o dispêncio de tempo, "
                             "esforço e capital. Basta comparecer das 08:00 as 18:00 em nosso escritório situado à ") +
              Endereco + QStringLiteral(" para encontrarmos uma solução.") + l + p +
              QStringLiteral("Agradecemos o pronto atendimento,");
  } else if (k == u"carta4") {
    t.Tipo = QStringLiteral("Carta 4");
    // This letter has no introduction: its opening is just an empty line and the whole text stands
    // in the body.
    t.Abertura = l;
    // The body ends in a place to sign: eight line breaks of room, then 30 underscores and the
    // department's name, each indented by 36 spaces.
    t.Corpo = p +
              QStringLiteral("Encontra-se em nosso poder para COBRANÇA título de crédito de responsabilidade V.Sa. "
                             "tendo como credor.") +
              l + p +
              QStringLiteral("Outrossim, informamos que, não sendo possível e amigável seremos obrigados a requerer a "
                             "falência dessa empresa, com sérias sonsequências para os sócios da mesma.") +
              l + p +
              QStringLiteral("Todavia, havendo interesse de V.Sa. em evitar tal medida compareça em nossa Assessoria "
                             "Jurídica em 48 (quarenta e oito horas), juntos buscaremos composição.") +
              l + Mensagem + QString(8, u'\n') + QString(36, u' ') + QString(30, u'_') + l + QString(36, u' ') +
              QStringLiteral("DEPARTAMENTO DE COBRANÇA");
  } else if (k == u"carta5") {
    t.Tipo = QStringLiteral("Carta 5");
    t.Abertura = abertura1;
    t.Corpo = p +
              QStringLiteral("Após diversas tentativas não obtivemos sucesso na negociação através de contato "
                             "telefônico,  viemos através desta solicitar posicionamento quanto a quitação dos "
                             "débitos descritos, sob pena  de protesto automático de titulo e inclusão no "
                             "SPC/SERASA.") +
              p + Mensagem + l + agradece + u'\n' + p +
              QStringLiteral("Se até o recebimento desta, V.Sa. tiver quitado seu débito, desconsidere esta cobrança.");
  }
  return t;
}

// The steps depend on each other: the settings come first because the texts include the sender's
// address and message, then the debts, whose first row tells the company, and last the debtor,
// looked up for that company.
DadosCarta MontaCartaCobranca(const SessaoPrograma& S, const QString& Cliente, const QString& Tipo, const QString& Sql,
                              bool Remetente) {
  DadosCarta d;
  d.Remetente = Remetente;
  TZQuery c(S.Rede);
  AbreConsulta(&c, S.Rede,
               QStringLiteral("select CobCidadeEstado,CobEndereco,CobCep,CobTelefone,CobEmail,CobMensagemCarta from "
                              "configcalimo limit 0,1"));
  c.First();
  // Without a settings row every value is empty and the letter is still composed, with blanks in
  // those places.
  const auto cfg = [&c](const char* n) {
    return c.Eof() ? QString() : c.FieldByName(QString::fromLatin1(n))->AsString().trimmed();
  };
  d.RemetenteEndereco = cfg("CobEndereco");
  d.RemetenteCidade = cfg("CobCidadeEstado");
  d.RemetenteCep = cfg("CobCep");
  d.RemetenteEmail = cfg("CobEmail");
  d.RemetenteTelefone = cfg("CobTelefone");
  d.Textos = TextosCartaCobranca(Tipo, d.RemetenteEndereco, cfg("CobMensagemCarta"));
  // The letter is dated by the server, not by the workstation's clock.
  const MomentoServidor agora = AgoraServidor(S.Rede);
  d.Data = d.RemetenteCidade + QStringLiteral(", ") + DiaDaSemana(agora.Data) + u' ' + DataExtenso(agora.Data);
  TZQuery z(S.Rede);
  QString empresa;  // of the customer's first debt listed
  // Tells "no debt seen yet" from "the first debt has no company". Testing empresa for emptiness
  // would let a later debt's company replace the first one's.
  bool comEmpresa = false;
  if (AbreConsulta(&z, S.Rede, Sql)) {
    // The customer's rows as the database matches the name ("JOSÉ", "jose ").
    const QString alvo = ChaveComoBanco(Cliente.trimmed());
    // The company is optional in the caller's select, hence FindField. The other columns are read
    // by name, so the select must provide them.
    TField* const campoEmpresa = z.FindField(QStringLiteral("empresa"));
    for (z.First(); !z.Eof(); z.Next()) {
      // The select may list several customers; the others' rows are skipped here and do not enter
      // the total. With 100,00 and 50,00 of this customer and 80,00 of another, Total is 150,00.
      if (ChaveComoBanco(z.FieldByName(QStringLiteral("cliente"))->AsString().trimmed()) != alvo) continue;
      if (!comEmpresa && campoEmpresa) empresa = campoEmpresa->AsString();
      comEmpresa = true;
      ParcelaCarta p;
      p.Vencimento = diaFinanceiro(z.FieldByName(QStringLiteral("DataVencimento"))->AsString());
      // The forecast amount as stored: unlike the deposit commitment, the letter adds no fine or
      // interest.
      p.Valor = z.FieldByName(QStringLiteral("ValorPrevisto"))->AsFloat();
      p.Banco = z.FieldByName(QStringLiteral("FormaPagamento"))->AsString();
      p.Cheque = z.FieldByName(QStringLiteral("NumeroDocumento"))->AsString();
      p.Documento = z.FieldByName(QStringLiteral("Documento"))->AsString();
      d.Total += p.Valor;
      d.Parcelas << p;
    }
  }
  // The debtor of the company of the debts listed: a name another shop's
  // customer bears too (entered first) would address the letter to that one.
  TZQuery k(S.Rede);
  AbreConsultaParametros(&k, S.Rede,
                         QStringLiteral("select nome,endereco,bairro,cep,cidade,uf,foneresidencial,fonecomercial from "
                                        "cliente where Fantasia=:f") +
                             EmpresaPrimeiroSql(),
                         {{QStringLiteral("f"), Cliente}, {QStringLiteral("empresa"), empresa}});
  k.First();
  // When the customer is not on file, name and address stay empty, but the debts and their total
  // are still returned.
  if (!k.Eof()) {
    const auto v = [&k](const char* n) { return k.FieldByName(QString::fromLatin1(n))->AsString().trimmed(); };
    d.Devedor = v("nome");
    // The labels are fixed text, so an empty field leaves its label with nothing after it.
    d.Endereco = v("endereco") + QStringLiteral(", ") + v("bairro") + QStringLiteral(", Cep:") + v("cep") +
                 QStringLiteral(", Cid:") + v("cidade") + QStringLiteral(", UF:") + v("uf") +
                 QStringLiteral(", Fone Res:") + v("foneresidencial") + QStringLiteral(" Fone Com:") +
                 v("fonecomercial");
  }
  return d;
}
