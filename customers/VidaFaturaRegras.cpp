/*
 * Copies the marked instalments into a scratch table and supplies the queries, template name and
 * printer name for printing them as an invoice. MontaFaturaVida fills the table and returns a
 * FaturaVida, whose table name and company ConsultasFaturaVida then builds into the statements.
 * ApagaFaturaVida takes the same FaturaVida and must come last, once the rows have been read,
 * since the first dataset selects straight from that table.
 */
#include "customers/VidaFaturaRegras.h"

#include <QVariant>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

FaturaVida MontaFaturaVida(const QStringList& Marcas, const QString& Cliente, TZConnection* Rede,
                           const QString& IdVendedor) {
  FaturaVida f;
  f.Tabela = NomeTabelaTemporaria(Rede, IdVendedor);
  // The auto_increment recno numbers the rows as they are inserted, which is how the order of the
  // marks survives into the dataset sorted by recno.
  ExecutaSql(QStringLiteral("create table ") + f.Tabela +
                 QStringLiteral("(empresa varchar(15),nf varchar(10),documento varchar(20),datavencimento date,"
                                "valorprevisto double(14,4),valorextenso varchar(200),recno int(11) NOT NULL "
                                "auto_increment,primary key (recno),INDEX NewIndex (empresa))"),
             Rede);
  QStringList vistas;
  for (const QString& m : Marcas) {
    const QString recno = m.trimmed();
    // Marks are compared after trimming, so "12", " 12" and an empty mark give one row.
    if (recno.isEmpty() || vistas.contains(recno)) continue;
    vistas << recno;
    TZQuery z(Rede);
    // The server compares the customer's name, and coalesce turns a null cliente into 0, which
    // counts as another customer. A record that cannot be read or no longer exists is skipped
    // without entering either list of left-out documents.
    if (!AbreConsultaParametros(&z, Rede,
                                QStringLiteral("select empresa,nf,valorprevisto,documento,datavencimento,tipo,"
                                               "coalesce(cliente=:c,0) as docliente from recpag where recno=:r"),
                                {{QStringLiteral("r"), recno}, {QStringLiteral("c"), Cliente}}) ||
        z.IsEmpty())
      continue;
    // Only what the customer still owes: an instalment another workstation
    // settled (or extended into a paid one) since it was marked is no debt to
    // bill, and the user is told it was left out.
    const QString tipo = z.FieldByName(QStringLiteral("tipo"))->AsString().trimmed();
    // This test comes before the customer's, so an instalment both settled and passed on is named
    // in ForaDaFatura alone.
    if (tipo != u"2" && tipo != u"8") {
      f.ForaDaFatura << z.FieldByName(QStringLiteral("documento"))->AsString();
      continue;
    }
    // Nor a debt another workstation passed to another customer (or whose
    // customer it renamed) since it was marked: this customer's invoice would
    // bill it. The name is matched as the account's list matches it.
    if (z.FieldByName(QStringLiteral("docliente"))->AsInteger() != 1) {
      f.DeOutroCliente << z.FieldByName(QStringLiteral("documento"))->AsString();
      continue;
    }
    // The face value, without fine or interest; the same number feeds the amount and its words, so
    // the two agree.
    const double valor = z.FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
    TField* venc = z.FieldByName(QStringLiteral("datavencimento"));
    const QString empresa = z.FieldByName(QStringLiteral("empresa"))->AsString();
    // Linhas is still 0 until a row has been accepted, so the heading company comes from the first
    // instalment billed, not from the first mark, which may have been left out.
    if (f.Linhas == 0) f.Empresa = empresa;
    // An empty or zero due date is bound as a null value, so the scratch row holds no date instead
    // of a false one.
    ExecutaSqlLancamento(QStringLiteral("insert into ") + f.Tabela +
                             QStringLiteral(" (empresa,nf,documento,datavencimento,valorprevisto,valorextenso) "
                                            "values (:e,:n,:d,:v,:p,:x)"),
                         {{QStringLiteral("e"), empresa},
                          {QStringLiteral("n"), z.FieldByName(QStringLiteral("nf"))->AsString()},
                          {QStringLiteral("d"), z.FieldByName(QStringLiteral("documento"))->AsString()},
                          {QStringLiteral("v"), venc->IsNull() || venc->AsDateTime() <= 0
                                                    ? QVariant()
                                                    : QVariant(DateToQDate(venc->AsDateTime()))},
                          {QStringLiteral("p"), valor},
                          {QStringLiteral("x"), ValorPorExtenso(valor)}},
                         Rede);
    ++f.Linhas;
  }
  return f;
}

// Without a name the statement would end after "if exists", hence the test. Dropping a table that
// is already gone does nothing, so a second call does no harm.
void ApagaFaturaVida(const FaturaVida& F, TZConnection* Rede) {
  if (!F.Tabela.isEmpty()) ExecutaSql(QStringLiteral("drop table if exists ") + F.Tabela, Rede);
}

QString ImpressoraFaturaVida(const SessaoPrograma& Sessao) {
  TZConnection* c = EscolheConexao(Sessao.Local, Sessao.Rede);
  // A setting of blanks alone comes back as an empty name.
  return PegaValorSql(
             QStringLiteral("select Vidaimpressorafatura from ") + Sessao.TabelaConfig + QStringLiteral(" limit 0,1"),
             c)
      .trimmed();
}

// The entries are told apart by position, so their order must hold. The two company queries give
// the same four column names, the last one through aliases, so either can fill the same template
// fields. With no row accepted, F.Empresa is empty and the first company query searches for an
// empty description.
QList<ConsultaFaturaVida> ConsultasFaturaVida(const FaturaVida& F, const QString& Fantasia) {
  return {{QStringLiteral("select * from ") + F.Tabela + QStringLiteral(" order by recno"), {}},
          // The customer of the invoice's heading company, else the first of the name.
          {QStringLiteral("select fantasia,nome,endereco,bairro,cidade,numero,uf,cep,estado,inscricaoestadual,cgc,cpf "
                          "from cliente where fantasia=:f") +
               EmpresaPrimeiroSql(),
           {{QStringLiteral("f"), Fantasia}, {QStringLiteral("empresa"), F.Empresa}}},
          {QStringLiteral("select substring(nomeprecovenda,1,2) moeda from configgeral"), {}},
          {QStringLiteral("select logomarca,empresanomecompleto,vendadados,vendamensagem from empresa where descricao=:e"),
           {{QStringLiteral("e"), F.Empresa}}},
          {QStringLiteral("select logomarca,(empresa) empresanomecompleto,(enderecoempresa2) vendadados,"
                          "(enderecoempresa1) vendamensagem,empresa from configgeral"),
           {}}};
}

// A bare file name, without a folder.
QString ModeloFaturaVida() { return QStringLiteral("faturacliente-16022017.fr3"); }
