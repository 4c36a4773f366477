/*
 * Gathers data for the listings into work tables, opened queries, text lines and a certificate
 * struct. Most routines take the session and read its shared database through small helpers that
 * look columns up by name and bind values as parameters v0, v1 and so on. The analytic routines
 * create a new table, fill it row by row from a grid and return its name, which the caller later
 * hands to ApagaAnalitica. The vaccine routine instead clears and refills one table per
 * workstation, so a new run replaces the rows of the previous one. The installed report forms are
 * the only state kept here between calls.
 */
#include "tables/TabListagemDados.h"

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace tablist {

namespace {

// A column the data set lacks gives empty text instead of an error, so callers may pass grids with
// differing columns.
QString textoDadosListagem(const TDataSet& d, const QString& Campo) {
  const TField* f = d.FindField(Campo);
  return f ? f->AsString() : QString();
}

QString duasCasasDados(double v) { return FloatToStrF(v, TFloatFormat::ffNumber, 10, 2); }

// The first row of a statement with its values bound, opened on the shared database.
std::unique_ptr<TZQuery> consultaDados(TZConnection* Rede, const QString& Sql, const QStringList& Valores) {
  auto q = std::make_unique<TZQuery>(Rede);
  q->SQL.SetText(Sql);
  // Values bind by position: the first goes to :v0, the second to :v1. The statement must
  // therefore name its markers in the order of the list.
  for (int i = 0; i < Valores.size(); ++i) q->ParamByName(QStringLiteral("v%1").arg(i))->SetAsString(Valores.at(i));
  q->Open();
  return q;
}

// The columns of the analytic tables, in their order, and their statement.
const char* const kColunasPlano[] = {"empresa", "descricao", "tipox", "codigo", "ativo", "dt_alt",
                                     "cod_nat_cc", "ind_cta", "nivel", "cod_cta", "id_planoconta"};
// These names must match both the columns made by criaAnalitica and the aliases selected in
// CriaAnaliticaCentros, because copiaAnalitica finds each value by name.
const char* const kColunasCentro[] = {"empresap", "principal", "codigop", "tipoxp", "ativop"};

// The table name is joined into the statement because an identifier cannot be bound as a
// parameter, so it must be a name the program generated and not typed text.
void criaAnalitica(TZConnection* Rede, const QString& Nome, bool Centros) {
  QString sql = QStringLiteral("create table ") + Nome + QLatin1Char('(');
  if (Centros)
    sql += QStringLiteral(
        "empresap varchar(15),principal varchar(30),codigop varchar(20),tipoxp char(1),ativop char(1),");
  // The recno column is absent from the insert lists: the database numbers the rows itself, in the
  // order they are copied.
  sql += QStringLiteral(
      "empresa varchar(15),descricao varchar(30),tipox char(1),codigo varchar(20),ativo char(1),dt_alt date,"
      "cod_nat_cc varchar(2),ind_cta char(1),nivel varchar(5),cod_cta varchar(60),id_planoconta int(11),"
      "recno int(11) NOT NULL auto_increment,primary key (recno),INDEX NewIndex (empresa, codigo))");
  ExecutaSql(sql, Rede);
}

// Copies the row's columns into the analytic table, every value bound; an empty
// or unreadable date goes as null.
void copiaAnalitica(TZQuery& Insere, const TDataSet& Linha, const QStringList& Colunas) {
  // Parameter v0 takes the first column, v1 the second, so Colunas must be the same list, in the
  // same order, that prepared the insert.
  for (int i = 0; i < Colunas.size(); ++i) {
    TParam* p = Insere.ParamByName(QStringLiteral("v%1").arg(i));
    const TField* f = Linha.FindField(Colunas.at(i));
    if (Colunas.at(i) == u"dt_alt") {
      // The insert is reused for every row. Clearing first keeps the previous row's date from
      // being written again when this row has none.
      p->Clear();
      if (f && !f->IsNull() && IsDateTimeType(f->DataType()) && f->AsDateTime() > 0) {
        p->SetAsDate(f->AsDateTime());
      } else if (f && !f->IsNull()) {
        // Reached by a date held as text and also by a date-typed field whose value is zero. The
        // converter's result is bound only when it is neither empty nor the word null.
        const QString data = DataSqlSemAspas(f->AsString());
        if (!data.isEmpty() && data.compare(u"null", Qt::CaseInsensitive) != 0) p->SetAsString(data);
      }
    } else {
      // A column missing from the source row is written as empty text, not as null.
      p->SetAsString(f ? f->AsString() : QString());
    }
  }
  Insere.ExecSQL();
}

// Builds the statement with one marker per column. Columns empresa and descricao, for instance,
// give (empresa, descricao) VALUES (:v0,:v1). The query returned is the one passed in.
TZQuery& preparaInsercaoAnalitica(TZQuery& q, const QString& Nome, const QStringList& Colunas) {
  QStringList vs;
  for (int i = 0; i < Colunas.size(); ++i) vs << QStringLiteral(":v%1").arg(i);
  q.SQL.SetText(QStringLiteral("INSERT INTO ") + Nome + QLatin1Char('(') + Colunas.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + vs.join(QLatin1Char(',')) + QLatin1Char(')'));
  return q;
}

// With centres the list has 16 names, the five centre columns at v0 to v4 and the eleven account
// columns at v5 to v15. Without them the accounts start at v0.
QStringList listaColunasAnalitica(bool Centros) {
  QStringList l;
  if (Centros)
    for (const char* c : kColunasCentro) l << QString::fromLatin1(c);
  for (const char* c : kColunasPlano) l << QString::fromLatin1(c);
  return l;
}

// Built on first use and shared by the whole program. Both callbacks are empty until
// DefineFormulariosListagem fills them.
FormulariosListagem& formulariosListagem() {
  static FormulariosListagem f;
  return f;
}

}  // namespace

QString NomeGeral(const SessaoPrograma& S) { return S.TabelaMaquina(QStringLiteral("tempgeral")); }

std::shared_ptr<TZQuery> PreencheGeralVacinas(const SessaoPrograma& S, TDataSet& Doses) {
  LimpaTabela(NomeGeral(S), QStringLiteral("Tmp"));
  // The insert and the final select both use this connection, so the rows are read back from where
  // they were written.
  TZConnection* c = EscolheConexao(S.Tmp, S.Rede);
  TZQuery insere(c);
  // The scratch table's columns are general ones and hold other things here: codigo takes the
  // animal, placa the dose and vendedor the owner's phone.
  insere.SQL.SetText(
      QStringLiteral("insert into ") + NomeGeral(S) +
      QStringLiteral(" (Recno,data,cliente,codigo,produto,placa,vendedor) values (:r,:d,:c,:a,:p,:s,:f)"));
  TZQuery fone(S.Rede);
  fone.SQL.SetText(QStringLiteral("select foneresidencial from cliente where id_cliente=:i limit 1"));
  int n = 0;
  for (Doses.First(); !Doses.Eof(); Doses.Next()) {
    const TField* prevista = Doses.FindField(QStringLiteral("dataprevista"));
    TParam* data = insere.ParamByName(QStringLiteral("d"));
    if (prevista && !prevista->IsNull() && prevista->AsDateTime() > 0)
      data->SetAsDate(prevista->AsDateTime());
    else
      data->Clear();
    // Numbers the rows from 1 in grid order. The final select uses it last, so doses with the same
    // date and product stay in that order.
    insere.ParamByName(QStringLiteral("r"))->SetAsInteger(++n);
    insere.ParamByName(QStringLiteral("c"))->SetAsString(textoDadosListagem(Doses, QStringLiteral("nomeproprietario")));
    insere.ParamByName(QStringLiteral("a"))->SetAsString(textoDadosListagem(Doses, QStringLiteral("nomeanimal")));
    // Vaccine and kind are joined by a hyphen, so a vaccine "A" of kind "B" is stored as "A-B".
    // The listing sorts on this joined text within a date.
    insere.ParamByName(QStringLiteral("p"))
        ->SetAsString(textoDadosListagem(Doses, QStringLiteral("vacina")) + QLatin1Char('-') +
                      textoDadosListagem(Doses, QStringLiteral("Tipo")));
    insere.ParamByName(QStringLiteral("s"))->SetAsString(textoDadosListagem(Doses, QStringLiteral("dose")));
    // The phone query runs once per dose and must be closed before the next customer is bound. An
    // unknown customer leaves the phone empty.
    fone.Close();
    fone.ParamByName(QStringLiteral("i"))->SetAsString(textoDadosListagem(Doses, QStringLiteral("id_cliente")));
    fone.Open();
    insere.ParamByName(QStringLiteral("f"))->SetAsString(fone.IsEmpty() ? QString() : fone.Fields(0)->AsString());
    insere.ExecSQL();
  }
  Doses.First();
  auto q = std::make_shared<TZQuery>(c);
  q->SQL.SetText(QStringLiteral("select * from ") + NomeGeral(S) + QStringLiteral(" order by data,produto,Recno"));
  q->Open();
  return q;
}

QString LiquidoSint60A(const QString& Juncao) {
  const auto soma = [&](const char* Campo) {
    return SomaCampo(QStringLiteral("sint60a"), QString::fromLatin1(Campo), Juncao, QStringLiteral("rede"));
  };
  // Three separate sums under the same condition. Gross sales of 1000 with discounts of 50 and
  // cancellations of 25 give 925 with two decimals.
  return duasCasasDados(soma("vendabruta") - soma("ImpDesconto") - soma("ImpCancelamento"));
}

// The row count comes from the caller while the sum is read from the table, so Juncao must be the
// filter that produced those rows for the two to agree.
QString TotalHomologacao(int Linhas, const QString& Juncao) {
  const double total = SomaCampo(QStringLiteral("SindicatoHomologacao"), QStringLiteral("valor"), Juncao,
                                 QStringLiteral("rede"));
  return QStringLiteral("Qtde= ") + QString::number(Linhas) + QStringLiteral(" Total = ") + duasCasasDados(total);
}

QString RodapeTabelaPrecos(const SessaoPrograma& S, TecnologiaModulos Tecnologia) {
  const char* campo = Tecnologia == TecnologiaModulos::Halvani ? "RodapePrecohalvani"
                      : Tecnologia == TecnologiaModulos::Web   ? "RodapePrecoweb"
                      : Tecnologia == TecnologiaModulos::Desktop ? "RodapePrecodesktop"
                                                                 : nullptr;
  // Outra has no column, so it returns here without touching the database.
  if (!campo) return QString();
  auto q = consultaDados(S.Rede,
                         QStringLiteral("select RodapePrecohalvani,RodapePrecoweb,RodapePrecodesktop from configcalimo "
                                        "limit 0,1"),
                         {});
  return q->IsEmpty() ? QString() : q->FieldByName(QString::fromLatin1(campo))->AsString();
}

QString TituloDownload(const QString& Plataforma) {
  return QStringLiteral("Módulos para download tecnologia (") + Plataforma + QLatin1Char(')');
}

CertificadoIntervencao DadosCertificado(const SessaoPrograma& S, const TDataSet& Intervencao) {
  CertificadoIntervencao c;
  const auto campo = [&](const char* n) { return textoDadosListagem(Intervencao, QString::fromLatin1(n)); };
  c.Recno = campo("recno");
  c.Numero = campo("numero");
  c.Motivo = campo("motivo");
  auto cli = consultaDados(S.Rede,
                           QStringLiteral("select nome,InscricaoEstadual,Endereco,cgc,cidade,bairro from cliente "
                                          "where fantasia=:v0 limit 1"),
                           {campo("cliente")});
  if (!cli->IsEmpty()) {
    const auto v = [&](const char* n) { return cli->FieldByName(QString::fromLatin1(n))->AsString(); };
    c.ClienteAchado = true;
    c.RazaoSocial = v("nome");
    c.Cnpj = v("cgc");
    c.Endereco = v("endereco") + QLatin1Char(' ') + v("bairro");
    c.Municipio = v("cidade");
    c.InscricaoEstadual = v("InscricaoEstadual");
  }
  // The equipment of the intervention's customer (the serial is picked among
  // that customer's): another owner's row of the serial, entered first, is no
  // part of this certificate.
  auto eq = consultaDados(S.Rede,
                          QStringLiteral("select placa,modelo,ano,cor,chassi,marca from veiculos where placa=:v0 "
                                         "order by coalesce(cliente,'')=:v1 desc,recno limit 1"),
                          {campo("placa"), campo("cliente")});
  // In the ordering above, the customer comparison is 1 for a match and 0 otherwise, so descending
  // order puts the customer's own row first. The lowest recno decides between equals.
  if (!eq->IsEmpty()) {
    const auto v = [&](const char* n) { return eq->FieldByName(QString::fromLatin1(n))->AsString(); };
    c.EquipamentoAchado = true;
    c.TipoEquipamento = campo("tipoequipamento");
    c.Placa = v("placa");
    c.Modelo = v("modelo");
    c.Marca = v("marca");
    // The intervention's epromversao goes before the register's year, which serves only when the
    // former is blank. The chassis below follows the same rule with eprometiqueta.
    c.Ano = PrimeiroPreenchido(campo("epromversao"), v("ano"));
    c.Cor = v("cor");
    c.Chassi = PrimeiroPreenchido(campo("eprometiqueta"), v("chassi"));
  }
  return c;
}

void AbrePrecoModelo1(const SessaoPrograma& S, TZQuery& Itens, TZQuery& Cabecalho, const QString& TabelaCodigo,
                      const QString& Empresa) {
  Itens.Close();
  Itens.SetConnection(S.Rede);
  // The inner join leaves out price rows whose code has no product in the same company. Null
  // prices come back as 0.
  Itens.SQL.SetText(QStringLiteral(
      "SELECT estoquepreco.recno, estoquepreco.empresa, estoquepreco.codigo, (estoque.descricao) estoquedescricao, "
      "coalesce(preco,0) preco,coalesce(menorpreco,0) menorpreco from estoquepreco inner join estoque on "
      "estoque.codigo=estoquepreco.codigo and estoque.empresa=estoquepreco.empresa where tabelacodigo=:t and "
      "estoquepreco.empresa=:e"));
  Itens.ParamByName(QStringLiteral("t"))->SetAsString(TabelaCodigo);
  Itens.ParamByName(QStringLiteral("e"))->SetAsString(Empresa);
  Itens.Open();
  Cabecalho.Close();
  Cabecalho.SetConnection(S.Rede);
  // The heading is read from the same table as the items, from the rows of that price table that
  // have a description.
  Cabecalho.SQL.SetText(
      QStringLiteral("select tabelacodigo, descricao from estoquepreco where descricao is not null and tabelacodigo=:t"));
  Cabecalho.ParamByName(QStringLiteral("t"))->SetAsString(TabelaCodigo);
  Cabecalho.Open();
}

QString CriaAnaliticaCentros(const SessaoPrograma& S, TDataSet& Centros) {
  const QString nome = NomeTabelaTemporaria(S.Rede, S.Login.IdVendedor);
  criaAnalitica(S.Rede, nome, true);
  const QStringList colunas = listaColunasAnalitica(true);
  TZQuery insere(S.Rede);
  preparaInsercaoAnalitica(insere, nome, colunas);
  TZQuery contas(S.Rede);
  // Both ccustop and ccustos have empresa, codigo, tipox and ativo, so the centre's carry a final
  // p. An account linked to two centres is copied once under each, and a centre without linked
  // accounts adds no row.
  contas.SQL.SetText(QStringLiteral(
      "select (ccustop.empresa) empresap, prisec.principal, (ccustop.codigo) codigop, (ccustop.tipox) tipoxp, "
      "(ccustop.ativo) ativop, (ccustos.empresa) empresa, ccustos.descricao, ccustos.tipox, ccustos.codigo, "
      "ccustos.dt_alt,ccustos.ativo, ccustos.cod_nat_cc, ccustos.ind_cta, ccustos.nivel, ccustos.cod_cta, "
      "ccustos.id_planoconta from prisec inner join ccustos on ccustos.id_planoconta=prisec.id_planoconta "
      "inner join ccustop on ccustop.id_centroresultado=prisec.id_centroresultado "
      "where prisec.id_centroresultado=:c"));
  // A copy that fails takes its table with it.
  try {
    // The walk moves the grid's current row, so its position is kept and restored after the copy.
    // A position of 0 or less has no row to return to.
    const int linha = Centros.RecNo();
    for (Centros.First(); !Centros.Eof(); Centros.Next()) {
      contas.Close();
      contas.ParamByName(QStringLiteral("c"))->SetAsString(
          textoDadosListagem(Centros, QStringLiteral("id_centroresultado")));
      contas.Open();
      for (contas.First(); !contas.Eof(); contas.Next()) copiaAnalitica(insere, contas, colunas);
    }
    if (linha > 0) Centros.SetRecNo(linha);
  } catch (...) {
    ApagaAnalitica(S, nome);
    throw;
  }
  return nome;
}

// Unlike the centres version, this copies straight from the grid's rows, so the table holds the
// accounts the grid delivers, in its order.
QString CriaAnaliticaPlano(const SessaoPrograma& S, TDataSet& Contas) {
  const QString nome = NomeTabelaTemporaria(S.Rede, S.Login.IdVendedor);
  criaAnalitica(S.Rede, nome, false);
  const QStringList colunas = listaColunasAnalitica(false);
  TZQuery insere(S.Rede);
  preparaInsercaoAnalitica(insere, nome, colunas);
  try {
    const int linha = Contas.RecNo();
    for (Contas.First(); !Contas.Eof(); Contas.Next()) copiaAnalitica(insere, Contas, colunas);
    if (linha > 0) Contas.SetRecNo(linha);
  } catch (...) {
    ApagaAnalitica(S, nome);
    throw;
  }
  return nome;
}

void ApagaAnalitica(const SessaoPrograma& S, const QString& Tabela) {
  // An empty name does nothing, and a table already dropped raises no error, so a repeated call is
  // harmless.
  if (!Tabela.isEmpty()) ExecutaSql(QStringLiteral("drop table if exists ") + Tabela, S.Rede);
}

QString ModeloPrecoModelo1() { return QStringLiteral("listagemestoquepreco.fr3"); }
QString ModeloCentrosAnalitico() { return QStringLiteral("centroresultadoanalitica-17012017.fr3"); }
QString ModeloPlanoAnalitico() { return QStringLiteral("planofinanceiroanalitica-17012017.fr3"); }

// Replaces both callbacks at once. A reference obtained earlier from FormulariosDaListagem sees
// the new ones, since it is the same object.
void DefineFormulariosListagem(FormulariosListagem Formularios) { formulariosListagem() = std::move(Formularios); }
const FormulariosListagem& FormulariosDaListagem() { return formulariosListagem(); }

}  // namespace tablist
