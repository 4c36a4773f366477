// Every table and column the openers, the rename cascades, the delete rules and
// the grid column catalogue name exists in the schema the program creates, and the
// catalogue's masks and formats suit the types of their columns.
#include "tables/TabCatalogo.h"
#include "tables/TabDbRegras.h"
#include "tables/TabelasRegras.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {
namespace {

using namespace Qt::StringLiterals;

using TabCatalogo = TabelasTeste;

TEST_F(TabCatalogo, TabelasEColunasNomeadasExistem) {
  criaTabelasForaDaPartida();
  QSet<QString> colunas, tabelas;
  for (const QString& l : linhas("select lower(table_name),lower(column_name) from information_schema.columns "
                                 "where table_schema=database()")) {
    tabelas << l.section('|', 0, 0);
    colunas << l.toLower();
  }
  // Tables the schema does not define; their rules and openers find nothing
  // there, so a delete is not refused by them.
  const QSet<QString> aindaSemTabela = {"tabelasalario", "quastroalerta", "receitabruta"};
  auto confere = [&](const QString& tabela, const QString& coluna, const QString& onde) {
    const QString t = tabela.toLower();
    if (!tabelas.contains(t)) {
      EXPECT_TRUE(aindaSemTabela.contains(t)) << QString(onde + ": " + tabela).toStdString();
      return;
    }
    if (!coluna.isEmpty())
      EXPECT_TRUE(colunas.contains(t + '|' + coluna.toLower()))
          << QString(onde + ": " + tabela + "." + coluna).toStdString();
  };
  for (const RegraRenomeia& r : RegrasRenomeia()) {
    confere(r.Tabela, r.Campo, "renomeia");
    for (const PassoRenomeia& p : r.Passos)
      for (const AtualizacaoRenomeia& a : p.Atualizacoes) {
        confere(a.Tabela, a.Coluna, "renomeia " + r.Tabela);
        if (!a.ColunaTeste.isEmpty()) confere(a.Tabela, a.ColunaTeste, "renomeia " + r.Tabela);
      }
  }
  for (const char* t : {"grupo", "unidade", "formapag", "funcao", "assunto", "atividad", "extra1", "titulo07",
                        "tipocli", "perfilgrupo", "petlaboratorio", "gradedesc1", "ciente", "perfilbanconome"})
    for (const UsoExclusao& u : UsosDaTabela(t)) {
      confere(u.Tabela, u.ColunaChave, "exclusão " + QString(t));
      confere(t, u.CampoLinha, "exclusão " + QString(t));
    }
  for (const UsoUnidade& u : UsosDaUnidade()) {
    confere(u.Tabela, "unidade", "unidade");
    for (const QString& c : u.Colunas) confere(u.Tabela, c, "unidade");
  }
  for (const Abridor& a : Abridores()) {
    if (a.Dedicado == u"Saldo") continue;  // the balances are in the workstation's work table
    if (a.Tabela.isEmpty() && a.Dedicado.isEmpty()) {
      // A statement of its own with its column list: "select a,b from t where ...".
      const QString sql = a.Statement().simplified();
      const QString tabela = sql.section(" from ", 1).section(' ', 0, 0);
      for (const QString& c : sql.section(" from ", 0, 0).mid(7).split(','))
        confere(tabela, c.trimmed(), a.Nome);
      continue;
    }
    confere(a.Dedicado.isEmpty() ? a.Tabela : a.Dedicado, QString(), a.Nome);
    if (!a.Ordem.isEmpty())
      for (const QString& o : a.Ordem.split(','))
        confere(a.Tabela.isEmpty() ? a.Dedicado : a.Tabela, o.section(' ', 0, 0), a.Nome);
  }
}

// The detail rows of the master/detail entries come from another table.
QString tabelaDoDetalhe(const QString& Tabela) { return Tabela == u"pesquisaper" ? u"pesquisaperdet"_s : Tabela; }

struct TipoColuna {
  QString tipo;  // information_schema data_type
  int tamanho = 0;
};

bool numerico(const QString& t) {
  return QStringList{"int", "tinyint", "smallint", "mediumint", "bigint", "double", "float", "decimal"}.contains(t);
}
bool data(const QString& t) { return QStringList{"date", "datetime", "timestamp", "time"}.contains(t); }
bool texto(const QString& t) {
  return QStringList{"char", "varchar", "text", "tinytext", "mediumtext", "longtext", "blob", "longblob"}.contains(t);
}

// What is wrong with a setting on its column: a mask longer than the text, a mask
// on a number, a number format on text, a date format on a number.
QString confereTipo(const ColunaCatalogo& c, const TipoColuna& t) {
  if (!c.Mascara.isEmpty()) {
    QString m = c.Mascara;
    m.remove(u'>').remove(u'<');
    if (numerico(t.tipo)) return u"máscara em número"_s;
    if (texto(t.tipo) && t.tamanho > 0 && t.tamanho < m.size()) return u"máscara maior que o texto"_s;
    if (data(t.tipo) && !m.contains(u'/')) return u"máscara sem data"_s;
  }
  if (!c.Formato.isEmpty()) {
    const bool formatoData = c.Formato.contains(u"dd"_s) || c.Formato.contains(u"hh"_s);
    if (formatoData && !data(t.tipo)) return u"formato de data em "_s + t.tipo;
    if (!formatoData && !numerico(t.tipo)) return u"formato de número em "_s + t.tipo;
  }
  return {};
}

QString confereCampo(const CampoCatalogo& c, const TipoColuna& t) {
  bool ok = false;
  switch (c.Tipo) {
    case ftInteger:
    case ftFloat:
      ok = numerico(t.tipo);
      break;
    case ftDate:
    case ftDateTime:
      ok = data(t.tipo);
      break;
    default:
      ok = texto(t.tipo);
  }
  return ok ? QString() : u"campo criado de outro tipo que "_s + t.tipo;
}

TEST_F(TabCatalogo, ColunasDoCatalogoExistemComTiposQueServem) {
  criaTabelasForaDaPartida();  // the maker's tables among them
  QHash<QString, TipoColuna> tipos;
  for (const QString& l :
       linhas("select lower(table_name),lower(column_name),lower(data_type),coalesce(character_maximum_length,0) "
              "from information_schema.columns where table_schema=database()"))
    tipos.insert(l.section('|', 0, 0) + '|' + l.section('|', 1, 1),
                 {l.section('|', 2, 2), l.section('|', 3, 3).toInt()});
  QStringList faltam, tiposErrados;
  for (const QString& chave : TabelasDoCatalogo()) {
    const auto e = EntradaDoCatalogo(chave, ContextoCatalogo::DaSessao(SessaoDoPrograma()));
    ASSERT_TRUE(e) << chave.toStdString();
    auto tabelaDe = [&](bool detalhe) { return detalhe ? tabelaDoDetalhe(chave) : chave; };
    QSet<QString> calculados;
    for (const CampoCatalogo& c : e->Campos) {
      if (c.Calculado) {
        calculados << tabelaDe(c.Detalhe) + '|' + c.Nome.toLower();
        continue;
      }
      const QString k = tabelaDe(c.Detalhe) + '|' + c.Nome.toLower();
      if (!tipos.contains(k)) faltam << k;
      else if (const QString erro = confereCampo(c, tipos.value(k)); !erro.isEmpty()) tiposErrados << k + ": " + erro;
    }
    for (const ColunaCatalogo& c : e->Colunas) {
      const QString k = tabelaDe(c.Detalhe) + '|' + c.Coluna.toLower();
      if (calculados.contains(k)) continue;
      if (!tipos.contains(k)) {
        if (!faltam.contains(k)) faltam << k;
        continue;
      }
      if (const QString erro = confereTipo(c, tipos.value(k)); !erro.isEmpty()) tiposErrados << k + ": " + erro;
    }
  }
  // The schema's situacao holds its text in the column situacao; the entry names
  // descricao, which the screen skips with a log line.
  EXPECT_EQ(faltam, QStringList{"situacao|descricao"}) << faltam.join(", ").toStdString();
  EXPECT_EQ(tiposErrados, QStringList()) << tiposErrados.join("\n").toStdString();
}

}  // namespace
}  // namespace kvtest
