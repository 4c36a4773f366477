/*
 * Prepares the data behind two bulk outputs, mailing labels and e-mail lists. For labels, the
 * settings are read and their column count checked, texts are built per customer, arranged into
 * rows of that many columns and written to the work table the label report prints. For e-mail
 * lists, entries are collected from a dataset of customers or contacts and then written to a text
 * file. Apart from the settings row, the work table and the file, the functions keep no state
 * between calls.
 */
#include "customers/MalaDirRegras.h"

#include <QDir>
#include <QFile>

#include "platform/KvBancoCampo.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoLote.h"
#include "platform/KvBancoQuery.h"

QString ChecaColunasEtiqueta(int Colunas) {
  if (Colunas >= 1 && Colunas <= 6) return QString();
  return QStringLiteral("A etiqueta desta estação está configurada com ") + QString::number(Colunas) +
         QStringLiteral(" coluna(s); configure de 1 a 6 colunas na configuração de etiqueta !!!");
}

// Seven texts in three columns give three rows, the last holding the seventh text and two empty
// ones, because value() answers an empty string past the end. A column count below 1 must return
// early: with a step of 0 the loop would not end.
QList<QStringList> LinhasDeEtiquetas(const QStringList& Textos, int Colunas) {
  QList<QStringList> linhas;
  if (Colunas < 1) return linhas;
  for (int i = 0; i < Textos.size(); i += Colunas) {
    QStringList l;
    for (int k = 0; k < Colunas; ++k) l << Textos.value(i + k);
    linhas << l;
  }
  return linhas;
}

QStringList EntradasListaEmail(const QString& Nome, const QString& Email) {
  // "a@x.com;b@y.com" between one pair of brackets is no address a mail program
  // takes: each address gets its own entry.
  QStringList r;
  // Splitting drops empty parts and the trim drops those made of spaces, so "one; ;two" for the
  // name X gives "X<one>;" and "X<two>;".
  for (const QString& e : Email.split(u';', Qt::SkipEmptyParts))
    if (const QString endereco = e.trimmed(); !endereco.isEmpty()) r << Nome + u'<' + endereco + QStringLiteral(">;");
  return r;
}

ArquivoListaEmail GravaListaEmail(const QString& NomeDigitado, const QStringList& Entradas, bool UmPorLinha,
                                  const QString& Pasta) {
  ArquivoListaEmail r;
  const QString nome = NomeDigitado.trimmed();
  // The name is filled in before the checks, so a refused result carries it too. The extension
  // counts wherever it stands in the name and in lower case only.
  r.Nome = nome.contains(QLatin1String(".txt")) ? nome : nome + QStringLiteral(".txt");
  // This runs before the folder is created, so a refused name leaves nothing on the disk. A blank
  // name gets the same refusal.
  if (nome.isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QLatin1String(".."))) {
    r.Erro = QStringLiteral("O nome da lista não pode conter pastas nem \"..\" !!!");
    return r;
  }
  const QString pasta = QDir(Pasta).filePath(QStringLiteral("txt"));
  QDir().mkpath(pasta);
  QFile f(QDir(pasta).filePath(r.Nome));
  // Truncate replaces an earlier list of the same name instead of adding to it.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    r.Erro = f.errorString();
    return r;
  }
  for (const QString& e : Entradas) {
    f.write(e.toUtf8());
    if (UmPorLinha) f.write("\r\n");
  }
  f.close();
  // Asked after the close because buffered text may reach the disk only then, and a full disk
  // would show up at that point.
  r.Gravado = f.error() == QFile::NoError;
  if (!r.Gravado) r.Erro = f.errorString();
  return r;
}

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

// A failed select and an empty table both give the default settings, all zeros. Their column count
// of 0 is what ChecaColunasEtiqueta refuses. The fields are read by position, so the select list
// and the indexes below must change together.
ConfigEtiqueta LeConfigEtiqueta(const QString& TabelaConfig, TZConnection* Conexao) {
  TZQuery q(Conexao);
  ConfigEtiqueta c;
  if (!AbreConsulta(&q, Conexao,
                    QStringLiteral("select ETQLARGURAPAPEL,ETQALTURAPAPEL,ETQMARGEM,ETQTOPO,ETQCOLUNA,"
                                   "ETQALTURA,ETQCOMPRIMENTO,ETQDISTLAT,ETQDISTALT from ") +
                        TabelaConfig + QStringLiteral(" limit 0,1")) ||
      q.IsEmpty())
    return c;
  // The columns' numbers as the server sends them (null is 0).
  c.LarguraPapel = q.Fields(0)->AsFloat();
  c.AlturaPapel = q.Fields(1)->AsFloat();
  c.Margem = q.Fields(2)->AsInteger();
  c.Topo = q.Fields(3)->AsInteger();
  c.Colunas = q.Fields(4)->AsInteger();
  c.Altura = q.Fields(5)->AsInteger();
  c.Comprimento = q.Fields(6)->AsInteger();
  c.DistLat = q.Fields(7)->AsInteger();
  c.DistAlt = q.Fields(8)->AsInteger();
  return c;
}

void GravaConfigEtiqueta(const ConfigEtiqueta& c, const QString& TabelaConfig, TZConnection* Conexao) {
  TZQuery q(Conexao);
  // A table name cannot be bound, so it goes through IdentificadorSql while the values are
  // parameters. An update adds no row: with an empty settings table nothing is stored.
  q.SQL.SetText(QStringLiteral("update ") + kv::IdentificadorSql(TabelaConfig) +
                QStringLiteral(" set etqlargurapapel=:lp,etqalturapapel=:ap,etqmargem=:m,etqtopo=:t,etqcoluna=:c,"
                               "etqaltura=:a,etqcomprimento=:co,etqdistlat=:dl,etqdistalt=:da limit 1"));
  q.ParamByName(QStringLiteral("lp"))->SetAsFloat(c.LarguraPapel);
  q.ParamByName(QStringLiteral("ap"))->SetAsFloat(c.AlturaPapel);
  q.ParamByName(QStringLiteral("m"))->SetAsInteger(c.Margem);
  q.ParamByName(QStringLiteral("t"))->SetAsInteger(c.Topo);
  q.ParamByName(QStringLiteral("c"))->SetAsInteger(c.Colunas);
  q.ParamByName(QStringLiteral("a"))->SetAsInteger(c.Altura);
  q.ParamByName(QStringLiteral("co"))->SetAsInteger(c.Comprimento);
  q.ParamByName(QStringLiteral("dl"))->SetAsInteger(c.DistLat);
  q.ParamByName(QStringLiteral("da"))->SetAsInteger(c.DistAlt);
  q.ExecSQL();
}

// The delete and the inserts share one posting, so a failure halfway does not leave the table with
// part of the new labels. With no rows given, the table just ends up empty.
void GravaLinhasEtiqueta(const QList<QStringList>& Linhas, const QString& Tabela, TZConnection* Conexao) {
  ExecutaLancamento(
      [&] {
        ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela, {}, Conexao);
        // Blocks keep each statement bounded at 200 rows of 6 values, or 1200 parameters. 450 rows
        // go out as 200, 200 and 50.
        for (int i = 0; i < Linhas.size(); i += 200) {
          QList<QVariantList> bloco;
          for (int k = i; k < Linhas.size() && k < i + 200; ++k) {
            QVariantList l;
            // All six columns are filled whatever the configured count, with empty text after the
            // row's last label, since the insert names all six. Texts beyond the sixth would be
            // dropped.
            for (int c = 0; c < 6; ++c) l << Linhas[k].value(c);
            bloco << l;
          }
          ParametrosSql p;
          const QString marcas = ParametrosLinhas(bloco, p);
          ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela +
                                   QStringLiteral(" (Etiqueta1,Etiqueta2,Etiqueta3,Etiqueta4,Etiqueta5,Etiqueta6) values ") +
                                   marcas,
                               p, Conexao);
        }
      },
      Conexao);
}

namespace {
// A field the dataset lacks gives an empty text, so a label can be built from datasets that do not
// carry every column.
QString campoEtiquetaCliente(TDataSet* C, const char* Campo) {
  TField* f = C->FindField(QString::fromLatin1(Campo));
  return f ? f->AsString() : QString();
}
}  // namespace

QString EtiquetaCliente(TDataSet* C, bool Cobranca, bool Contato) {
  const QChar cr(13);
  const auto c = [C](const char* n) { return campoEtiquetaCliente(C, n); };
  QString t = c("nome") + cr;
  if (Cobranca) {
    t += c("enderecocob") + cr + c("bairrocob") + cr + QStringLiteral("Cep:") + c("cepcob") + u' ' + c("cidadecob") +
         QStringLiteral(" - ") + c("ufcob") + cr;
  } else {
    // The trimmed number only decides whether the comma is written: "Rua A" with "10" gives "Rua
    // A, 10", and with a blank number just "Rua A". The billing address above has no separate
    // number.
    const QString numero = c("numero").trimmed();
    t += (numero.isEmpty() ? c("endereco") : c("endereco") + QStringLiteral(", ") + c("numero")) + cr + c("bairro") + cr +
         QStringLiteral("Cep:") + c("cep") + u' ' + c("cidade") + QStringLiteral(" - ") + c("uf") + cr;
  }
  if (Contato) t += QStringLiteral("Atenção de:") + c("apelido");
  return t;
}

// The quantity counts printed rows, not single labels: 4 with 3 columns gives 12 labels.
QList<QStringList> LinhasRemetente(const QString& Texto, int Quantidade, int Colunas) {
  QList<QStringList> linhas;
  if (Colunas < 1) return linhas;
  for (int i = 0; i < Quantidade; ++i) {
    QStringList l;
    for (int k = 0; k < Colunas; ++k) l << Texto;
    linhas << l;
  }
  return linhas;
}

// A blank text leaves Lida at 0, which the overload below then refuses as a missing quantity. A
// text that cannot be read as a number from 0 to 99999 is refused here, also with Lida at 0.
RecusaEtiqueta ChecaRemetente(const QString& Quantidade, int Listados, int& Lida) {
  Lida = 0;
  if (!Quantidade.trimmed().isEmpty()) {
    const NumeroDigitado n = LeNumeroDigitado(Quantidade, {0, 99999, false});
    if (!n.Valido) return {TextoNumeroRecusado(QString(), QStringLiteral("Qtde"), n), QStringLiteral("Atenção")};
    Lida = int(n.Valor);
  }
  return ChecaRemetente(Lida, Listados);
}

// The quantity is judged first, so with both conditions wrong the user is asked for the quantity.
RecusaEtiqueta ChecaRemetente(int Quantidade, int Listados) {
  if (Quantidade <= 0)
    return {QStringLiteral(", é necessário informar a quantidade de etiquetas a emitir !!!"),
            QStringLiteral(" Informação Incompleta !!!")};
  if (Listados > 1)
    return {QStringLiteral(", Para emitir etiqueta de remetente é necessário "
                           "que apenas um registro esteja filtrado no Arquivo que deve ser o seu endereço, portanto "
                           "crie um Cliente com o seu nome e endereço e depois filtro apenas ele e mande gerar a "
                           "etiqueta outra vez."),
            QStringLiteral(" Definição Incompleta !!!")};
  return {};
}

QStringList EntradasEmailClientes(TDataSet* Clientes, TZConnection* Rede) {
  QStringList entradas;
  // The recno is kept to return to the same customer after the loop; 0 stands for an empty
  // dataset, where there is nothing to return to.
  const qint64 recno = Clientes->IsEmpty() ? 0 : Clientes->FieldByName(QStringLiteral("recno"))->AsLargeInt();
  TZQuery contatos(Rede);
  // One query serves all customers: it is closed, given the next name and opened again in the
  // loop.
  contatos.SQL.SetText(QStringLiteral("select contato,email from contat where fantasia=:f"));
  // Keeps the screen controls from following the cursor through every customer; the matching
  // EnableControls comes after the loop.
  Clientes->DisableControls();
  for (Clientes->First(); !Clientes->Eof(); Clientes->Next()) {
    const QString fantasia = Clientes->FieldByName(QStringLiteral("fantasia"))->AsString();
    // A customer without an address of his own is skipped with his contacts.
    const QStringList proprias = EntradasListaEmail(fantasia, Clientes->FieldByName(QStringLiteral("email"))->AsString());
    if (proprias.isEmpty()) continue;
    entradas << proprias;
    contatos.Close();
    contatos.ParamByName(QStringLiteral("f"))->SetAsString(fantasia);
    contatos.Open();
    for (; !contatos.Eof(); contatos.Next())
      entradas << EntradasListaEmail(fantasia + QStringLiteral(" + ") +
                                         contatos.FieldByName(QStringLiteral("contato"))->AsString(),
                                     contatos.FieldByName(QStringLiteral("email"))->AsString());
  }
  Clientes->EnableControls();
  if (recno) Clientes->Locate(QStringLiteral("recno"), recno);
  return entradas;
}

// Unlike the customers' list, this one does not restore the position: the dataset is left at its
// end.
QStringList EntradasEmailContatos(TDataSet* Contatos) {
  QStringList entradas;
  Contatos->DisableControls();
  for (Contatos->First(); !Contatos->Eof(); Contatos->Next())
    entradas << EntradasListaEmail(Contatos->FieldByName(QStringLiteral("contato"))->AsString(),
                                   Contatos->FieldByName(QStringLiteral("email"))->AsString());
  Contatos->EnableControls();
  return entradas;
}
