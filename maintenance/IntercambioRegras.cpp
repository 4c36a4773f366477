#include "maintenance/IntercambioRegras.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QVariant>
#include <set>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/EstatisticasCarga.h"
#include "db/KvArquivoTabela.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoLote.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvZip.h"

namespace kv::intercambio {

namespace {

using ParametrosIntercambio = QList<std::pair<QString, QString>>;

// Runs a statement whose values are bound parameters; rows changed.
qint64 rodaIntercambio(TZConnection& c, const QString& Sql, const ParametrosIntercambio& Parametros = {}) {
  TZQuery q(&c);
  q.SQL.SetText(Sql);
  for (const auto& [nome, valor] : Parametros) q.ParamByName(nome)->SetAsString(valor);
  q.ExecSQL();
  return q.RowsAffected();
}

// The first column of every row of a select.
QStringList colunaIntercambio(TZConnection& c, const QString& Sql, const ParametrosIntercambio& Parametros = {}) {
  TZQuery q(&c);
  q.SQL.SetText(Sql);
  for (const auto& [nome, valor] : Parametros) q.ParamByName(nome)->SetAsString(valor);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
  return r;
}

// A table's columns in lower case, in order; empty when the table is missing.
QStringList colunasIntercambio(TZConnection& c, const QString& Banco, const QString& Tabela) {
  return colunaIntercambio(c,
                           QStringLiteral("select lower(column_name) from information_schema.columns where "
                                          "table_schema=:b and table_name=:t order by ordinal_position"),
                           {{QStringLiteral("b"), Banco}, {QStringLiteral("t"), Tabela}});
}

bool existeIntercambio(TZConnection& c, const QString& Banco, const QString& Tabela) {
  return !colunaIntercambio(c,
                            QStringLiteral("select table_name from information_schema.tables where "
                                           "table_schema=:b and table_name=:t"),
                            {{QStringLiteral("b"), Banco}, {QStringLiteral("t"), Tabela}})
              .isEmpty();
}

QString qualificado(const QString& Banco, const QString& Tabela) {
  return IdentificadorSql(Banco) + u'.' + IdentificadorSql(Tabela);
}

QString listaColunas(const QStringList& Colunas, const QString& Prefixo = QString()) {
  QStringList r;
  for (const QString& c : Colunas) r << Prefixo + IdentificadorSql(c);
  return r.join(u',');
}

// The target's columns but recno that the copy also has.
QStringList comunsIntercambio(TZConnection& c, const QString& BancoDestino, const QString& Destino,
                              const QString& BancoOrigem, const QString& Origem) {
  const QStringList origem = colunasIntercambio(c, BancoOrigem, Origem);
  QStringList r;
  for (const QString& col : colunasIntercambio(c, BancoDestino, Destino))
    if (col != u"recno" && origem.contains(col)) r << col;
  return r;
}

QString isoData(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

// The period's days whole: a document or a log line of the first day's midnight
// belongs to it (the next period starts at the following midnight).
ParametrosIntercambio parametrosPeriodo(const Periodo& P) {
  return {{QStringLiteral("s"), isoData(P.Inicio)},
          {QStringLiteral("e"), isoData(P.Fim)},
          {QStringLiteral("sdt"), isoData(P.Inicio) + QStringLiteral(" 00:00:00")},
          {QStringLiteral("edt"), isoData(P.Fim) + QStringLiteral(" 23:59:59")}};
}

// Keeps only the parameters a statement names.
ParametrosIntercambio usados(const QString& Sql, const ParametrosIntercambio& Todos) {
  ParametrosIntercambio r;
  for (const auto& p : Todos)
    if (Sql.contains(QRegularExpression(u':' + QRegularExpression::escape(p.first) + QStringLiteral("\\b"))))
      r << p;
  return r;
}

qint64 rodaComPeriodo(TZConnection& c, const QString& Sql, const ParametrosIntercambio& Todos) {
  return rodaIntercambio(c, Sql, usados(Sql, Todos));
}

// The work database of one run: created on construction, dropped when the run ends.
class BancoTrabalho {
public:
  BancoTrabalho(TZConnection& Rede, int Estacao) : rede_(Rede), nome_(NomeBancoTrabalho(Estacao)) {
    LimpaBancosDaEstacao(Rede, Estacao);
    rede_.ExecuteDirect(QStringLiteral("create database ") + IdentificadorSql(nome_));
    conexao_.Assign(Rede);
    conexao_.SetDatabase(nome_);
  }
  ~BancoTrabalho() {
    try {
      conexao_.Disconnect();
      rede_.ExecuteDirect(QStringLiteral("drop database if exists ") + IdentificadorSql(nome_));
    } catch (...) {
      // Left for the workstation's next run to clear.
    }
  }
  const QString& nome() const { return nome_; }
  TZConnection& conexao() { return conexao_; }
  QString t(const QString& Tabela) const { return qualificado(nome_, Tabela); }

private:
  TZConnection& rede_;
  QString nome_;
  TZConnection conexao_;
};

// Copies Tabela of the shared database into the work database as "ftp" + Tabela,
// all its rows (none with Vazia); false when the shared database lacks it.
bool copiaParaTrabalho(TZConnection& Rede, BancoTrabalho& W, const QString& Tabela, bool Vazia = false) {
  const QString banco = Rede.Database();
  if (!existeIntercambio(Rede, banco, Tabela)) return false;
  const QString copia = QStringLiteral("ftp") + Tabela;
  Rede.ExecuteDirect(QStringLiteral("create table ") + W.t(copia) + QStringLiteral(" like ") +
                     qualificado(banco, Tabela));
  if (!Vazia)
    Rede.ExecuteDirect(QStringLiteral("insert into ") + W.t(copia) + QStringLiteral(" select * from ") +
                       qualificado(banco, Tabela));
  return true;
}

// The columns the item rows of a document carry into the package.
// The related quantity and the area go with the quantity they multiply: an item
// of 2 boxes of 12 moves 24 units of stock, one of 2 pieces of 1,5 m2 3 m2, and
// without them the other side counts 2.
const QStringList& colunasItem() {
  static const QStringList c = {
      "numero", "codigo", "descricao", "precovenda", "codigofornecedor", "icms", "icmssubstituicao",
      "lucropresumido", "ipi", "vlipi", "qtde", "desconto", "vldesconto", "acrescimo", "vlacrescimo", "total",
      "sittrib", "unidade", "vendedor", "comissao", "vlcomissao", "detalhada", "empresa", "tipo", "converte", "lote",
      "data", "natureza", "empresabaixa", "classificacaofiscal", "qtderelacionada", "metroquadrado"};
  return c;
}

// Writes again into ftp<Itens> the item rows (of table Itens in the shared
// database) of the documents kept in ftp<Cabecalho>, with the item columns only.
void regravaItens(TZConnection& Rede, BancoTrabalho& W, const QString& Cabecalho, const QString& Itens) {
  const QString banco = Rede.Database();
  const QStringList origem = colunasIntercambio(Rede, banco, Itens);
  const QStringList destino = colunasIntercambio(Rede, W.nome(), QStringLiteral("ftp") + Itens);
  QStringList cols;
  for (const QString& c : colunasItem())
    if (origem.contains(c) && destino.contains(c)) cols << c;
  Rede.ExecuteDirect(QStringLiteral("delete from ") + W.t(QStringLiteral("ftp") + Itens));
  Rede.ExecuteDirect(QStringLiteral("insert into ") + W.t(QStringLiteral("ftp") + Itens) + u'(' + listaColunas(cols) +
                     QStringLiteral(") select ") + listaColunas(cols, QStringLiteral("d.")) + QStringLiteral(" from ") +
                     qualificado(banco, Itens) + QStringLiteral(" d join ") + W.t(QStringLiteral("ftp") + Cabecalho) +
                     QStringLiteral(" v on d.Empresa=v.Empresa and d.Numero=v.Numero order by d.recno"));
}

qint64 contaLinhas(TZConnection& Rede, const QString& Tabela) {
  return colunaIntercambio(Rede, QStringLiteral("select count(*) from ") + Tabela).value(0).toLongLong();
}

// Writes each copy present in the work database to its data file and zips them
// in the given order into Pasta/Nome; returns the members.
QStringList empacota(TZConnection& Rede, BancoTrabalho& W, const QStringList& Copias, const QString& Zip,
                     int Estacao) {
  QTemporaryDir trabalho(PrefixoPastaPacote(Estacao) + QStringLiteral("XXXXXX"));
  if (!trabalho.isValid()) throw EKvErro(QStringLiteral("Não foi possível criar a pasta de trabalho do pacote."));
  QStringList arquivos, membros;
  for (const QString& copia : Copias) {
    if (!existeIntercambio(Rede, W.nome(), copia)) continue;
    const QString membro = copia + QStringLiteral(".tsv");
    QFile f(trabalho.filePath(membro));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw EKvErro(QStringLiteral("Não foi possível criar ") + f.fileName() + QStringLiteral(": ") + f.errorString());
    arquivotabela::GravaTabela(W.conexao(), copia, f);
    if (!f.flush())
      throw EKvErro(QStringLiteral("Não foi possível gravar ") + f.fileName() + QStringLiteral(": ") + f.errorString());
    f.close();
    arquivos << f.fileName();
    membros << membro;
  }
  QDir().mkpath(QFileInfo(Zip).absolutePath());
  QFile::remove(Zip);
  if (!arquivos.isEmpty()) AdicionaAoZip(Zip, arquivos);
  return membros;
}

QString logDoMes(const QDate& Hoje) {
  return QStringLiteral("lg") + Hoje.toString(QStringLiteral("MMyyyy"));
}

const QStringList& tabelasTrocadas() {
  static const QStringList t = {"venda",    "vendadet", "recpag", "cliente", "fornec",   "apurado",
                                "apuradodet", "caixa",  "danfe",  "os",      "osdet",    "estoque",
                                "formapag", "grupo",    "subgrupo", "vendedor", "precos"};
  return t;
}

// Loads a checked package into the work database: each member into a copy made
// "like" the shared database's table. A column of a member that the table here
// does not have (a package of a newer version of the program) is left out, as
// the sender keeps it and this installation has no place for it, and named in
// Avisos. Returns the copies loaded.
QStringList carregaPacote(TZConnection& Rede, BancoTrabalho& W, const QString& Zip, const QString& Quem,
                          int Estacao, QStringList& Avisos) {
  QStringList membros;
  try {
    membros = EntradasZip(Zip);
  } catch (const EKvErro& e) {
    throw EPacoteDanificado(QStringLiteral("Pacote de [ ") + Quem + QStringLiteral(" ] danificado: ") + e.mensagem());
  }
  if (membros.isEmpty())
    throw EPacoteDanificado(QStringLiteral("Pacote de [ ") + Quem + QStringLiteral(" ] danificado: vazio."));
  for (const QString& m : membros)
    if (!MembroPermitido(m))
      throw EPacoteDanificado(QStringLiteral("Pacote de [ ") + Quem +
                              QStringLiteral(" ] danificado: membro inesperado [ ") + m + QStringLiteral(" ]."));
  QTemporaryDir pasta(PrefixoPastaPacote(Estacao) + QStringLiteral("XXXXXX"));
  if (!pasta.isValid()) throw EKvErro(QStringLiteral("Não foi possível criar a pasta de trabalho do pacote."));
  try {
    ExtraiZip(Zip, pasta.path());
  } catch (const EKvErro& e) {
    throw EPacoteDanificado(QStringLiteral("Pacote de [ ") + Quem + QStringLiteral(" ] danificado: ") + e.mensagem());
  }
  const QString banco = Rede.Database();
  QStringList copias;
  for (const QString& m : membros) {
    const QString copia = QFileInfo(m).completeBaseName().toLower();
    const QString tabela = copia.mid(3);
    if (!existeIntercambio(Rede, banco, tabela)) continue;  // a table this installation lacks
    Rede.ExecuteDirect(QStringLiteral("create table ") + W.t(copia) + QStringLiteral(" like ") +
                       qualificado(banco, tabela));
    // The copy is only scanned, and read by recno: its rows go in without the
    // other indexes of the shared table to keep.
    const QStringList indices = colunaIntercambio(
        Rede,
        QStringLiteral("select distinct index_name from information_schema.statistics where table_schema=:b and "
                       "table_name=:t and index_name<>'PRIMARY' order by index_name"),
        {{QStringLiteral("b"), W.nome()}, {QStringLiteral("t"), copia}});
    if (!indices.isEmpty()) {
      QStringList tira;
      for (const QString& i : indices) tira << QStringLiteral("drop index ") + IdentificadorSql(i);
      Rede.ExecuteDirect(QStringLiteral("alter table ") + W.t(copia) + u' ' + tira.join(u','));
    }
    QFile f(pasta.filePath(m));
    if (!f.open(QIODevice::ReadOnly))
      throw EPacoteDanificado(QStringLiteral("Pacote de [ ") + Quem + QStringLiteral(" ] danificado: ") + m);
    QStringList fora;
    try {
      arquivotabela::SubstituiTabela(W.conexao(), copia, f, arquivotabela::ColunaSemLugar::Deixa, &fora);
    } catch (const EKvErro& e) {
      throw EPacoteDanificado(QStringLiteral("Pacote de [ ") + Quem + QStringLiteral(" ] danificado: ") + m +
                              QStringLiteral(": ") + e.mensagem());
    }
    for (const QString& c : fora)
      Avisos << QStringLiteral("Pacote de [ ") + Quem + QStringLiteral(" ]: a coluna [") + c + QStringLiteral("] de ") +
                    m + QStringLiteral(" não existe na tabela ") + tabela +
                    QStringLiteral(" desta instalação e ficou de fora; atualize o programa para recebê-la");
    copias << copia;
  }
  return copias;
}

// "N Início=dd/mm/yyyy Fim=dd/mm/yyyy", as the log entries of a receiving name
// the branch and the period.
QString periodoNoLog(const QString& Empresa, const Periodo& P) {
  return Empresa + QStringLiteral(" Início=") + P.Inicio.toString(QStringLiteral("dd/MM/yyyy")) +
         QStringLiteral(" Fim=") + P.Fim.toString(QStringLiteral("dd/MM/yyyy"));
}

// Runs Corpo in one transaction of the shared database. A transaction the
// server undid for a conflict with another (two workstations taking in one
// package at once, one of them chosen to lose a deadlock) runs again whole, as
// every posting does (RepeteEmConflito), so the package is taken in all the
// same; Corpo therefore starts every run from what it had before the first.
template <typename F>
void emTransacao(TZConnection& Rede, F&& Corpo) {
  RepeteEmConflito(
      [&] {
        Rede.StartTransaction();
        try {
          Corpo();
          Rede.Commit();
        } catch (...) {
          try {
            Rede.Rollback();
          } catch (...) {
          }
          throw;
        }
      },
      QStringLiteral("Intercâmbio repetido"));
}

}  // namespace

QString EmpresaIntercambio(const QString& Empresa) { return PrimeiraMaiuscula(Empresa.left(8)).trimmed(); }

QString EmpresaDasLinhas(const QString& Empresa) { return PrimeiraMaiuscula(Empresa).trimmed(); }

// One file in the sending and receiving folders and at the server's root, both
// sides naming it alike: a separator in the company's name ("Loja S/A") names
// no folder, where the package was to be written into a folder "Loja S" that
// is not there and the sending failed.
QString NomePacote(const QString& Empresa) {
  QString nome = EmpresaIntercambio(Empresa);
  for (QChar& c : nome)
    if (c == u'/' || c == u'\\' || c == u':') c = u'_';
  return nome + QStringLiteral(".zip");
}

QString NomeBancoTrabalho(int Estacao) {
  return QStringLiteral("ftp") + QString::number(Estacao).rightJustified(3, u'0') + u'_' +
         QString::number(QRandomGenerator::global()->bounded(1000000)).rightJustified(6, u'0');
}

int EstacaoIntercambio(const QString& Numero) {
  const QString n = Numero.trimmed().toLower();
  const auto valor = [](QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'z') return c.unicode() - u'a' + 10;
    return 0;
  };
  if (n.size() != 2) return 0;
  // A number that begins with a letter keeps the numbers earlier versions gave
  // it (0 to 935); one that begins with a digit ("12") comes after them (936 to
  // 1295), so "12" and "02" never share a work database.
  if (n[0] >= u'0' && n[0] <= u'9') return 26 * 36 + valor(n[0]) * 36 + valor(n[1]);
  return (qMax(valor(n[0]), 10) - 10) * 36 + valor(n[1]);
}

void LimpaBancosDaEstacao(TZConnection& Rede, int Estacao) {
  const QString prefixo = QStringLiteral("ftp") + QString::number(Estacao).rightJustified(3, u'0') + u'_';
  const QRegularExpression nome(u'^' + prefixo + QStringLiteral("[0-9]{6}$"));
  for (const QString& b : colunaIntercambio(Rede, QStringLiteral("select schema_name from information_schema.schemata")))
    if (nome.match(b).hasMatch()) Rede.ExecuteDirect(QStringLiteral("drop database if exists ") + IdentificadorSql(b));
}

QString PrefixoPastaPacote(int Estacao) {
  return QDir(QDir::tempPath()).filePath(QStringLiteral("kelvor-pacote-") +
                                         QString::number(Estacao).rightJustified(3, u'0') + u'-');
}

void LimpaSobrasDaEstacao(TZConnection& Rede, int Estacao) {
  LimpaBancosDaEstacao(Rede, Estacao);
  const QFileInfo prefixo(PrefixoPastaPacote(Estacao));
  QDir tmp(prefixo.absolutePath());
  for (const QString& d : tmp.entryList({prefixo.fileName() + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot))
    QDir(tmp.filePath(d)).removeRecursively();
}

QStringList ItensMatriz() {
  return {"Cliente",  "Estoque",           "Forma de Pagamento",   "Grupo de Estoque", "Movimento de Estoque",
          "Sub-Grupo de Estoque", "Vendedor", "Movimento Financeiro", "Fornecedor",       "Alteração de Preço"};
}

QString RotuloItemMatriz(const QString& Item) {
  static const QList<std::pair<QString, QString>> r = {
      {"Cliente", "[Cliente]"},
      {"Estoque", "[Estoque]"},
      {"Forma de Pagamento", "[Forma de Pagamento]"},
      {"Grupo de Estoque", "[Grupo de Estoque]"},
      {"Movimento de Estoque", "[Moviemento de Estoque]"},
      {"Sub-Grupo de Estoque", "[Sub Grupo de Estoque]"},
      {"Vendedor", "[Vendedor]"},
      {"Movimento Financeiro", "[RecPag]"},
      {"Fornecedor", "[Fornecedor]"},
      {"Alteração de Preço", "[Preços]"}};
  for (const auto& [item, rotulo] : r)
    if (item == Item) return rotulo;
  return QString();
}

bool MembroPermitido(const QString& Membro) {
  static const QRegularExpression lg(QStringLiteral("^ftplg[0-9]{6}\\.tsv$"), QRegularExpression::CaseInsensitiveOption);
  if (!NomeEntradaZipSeguro(Membro) || Membro.contains(u'/') || Membro.contains(u'\\')) return false;
  if (lg.match(Membro).hasMatch()) return true;
  for (const QString& t : tabelasTrocadas())
    if (Membro.compare(QStringLiteral("ftp") + t + QStringLiteral(".tsv"), Qt::CaseInsensitive) == 0) return true;
  return false;
}

Pacote MontaPacoteFilial(TZConnection& Rede, int Estacao, const QString& Empresa, const Periodo& P,
                         const QDate& Hoje, const QString& Pasta, const PerguntaVazio& Vazio,
                         const AlertaPasso& Alerta) {
  const QString x = EmpresaDasLinhas(Empresa);
  auto alerta = [&](const char* Texto) {
    if (Alerta) Alerta(QString::fromUtf8(Texto));
  };
  BancoTrabalho w(Rede, Estacao);
  const QString lg = logDoMes(Hoje);
  for (const QString& t : {lg, QStringLiteral("venda"), QStringLiteral("recpag"), QStringLiteral("cliente"),
                           QStringLiteral("apurado"), QStringLiteral("apuradodet"), QStringLiteral("caixa"),
                           QStringLiteral("danfe"), QStringLiteral("os")})
    copiaParaTrabalho(Rede, w, t);
  // The item tables are written again from the kept documents below.
  copiaParaTrabalho(Rede, w, QStringLiteral("vendadet"), true);
  copiaParaTrabalho(Rede, w, QStringLiteral("osdet"), true);

  ParametrosIntercambio par = parametrosPeriodo(P);
  par << std::pair{QStringLiteral("x"), x};
  const struct {
    const char* alerta;
    const char* copia;
    const char* condicao;
  } cortes[] = {
      {"1/7 - Preparando Vendas para Enviar para Matriz", "ftpvenda", "Empresa<>:x or Data<:s or Data>:e"},
      {"2/7 - Preparando Contas a Receber para Enviar para Matriz", "ftprecpag",
       "(DataDocumento<:s or DataDocumento>:e) and (DataPagamento<:s or DataPagamento>:e or "
       "DataPagamento is null)"},
      {"3/7 - Preparando Cliente para Enviar para Matriz", "ftpcliente", "Empresa<>:x"},
      {"4/7 - Preparando Apuração de Caixa para Enviar para Matriz", "ftpapurado",
       "Empresa<>:x or Data<:s or Data>:e"},
      {"Preparando Danfe para Enviar para Matriz", "ftpdanfe", "Empresa<>:x or Datahora<:sdt or Datahora>:edt"},
      {"5/7 - Preparando Detalhe da Apuração de Caixa para Enviar para Matriz", "ftpapuradodet",
       "Empresa<>:x or Data<:s or Data>:e"},
      {"6/7 - Preparando Movimento do Caixa para Enviar para Matriz", "ftpcaixa",
       "Empresa<>:x or DataEmissao<:s or DataEmissao>:e"},
      {"7/7 - Preparando Ordem de Serviço para Enviar para Matriz", "ftpos", "Empresa<>:x or Data<:s or Data>:e"},
  };
  for (const auto& c : cortes) {
    alerta(c.alerta);
    if (!existeIntercambio(Rede, w.nome(), QString::fromLatin1(c.copia))) continue;
    rodaComPeriodo(Rede, QStringLiteral("delete from ") + w.t(QString::fromLatin1(c.copia)) +
                             QStringLiteral(" where ") + QString::fromLatin1(c.condicao),
                   par);
  }
  Pacote r;
  if (existeIntercambio(Rede, w.nome(), QStringLiteral("ftpvenda")) &&
      contaLinhas(Rede, w.t(QStringLiteral("ftpvenda"))) == 0 && Vazio && !Vazio())
    return r;
  alerta("Preparando Produtos Vendidos para Enviar para Matriz");
  if (existeIntercambio(Rede, w.nome(), QStringLiteral("ftpvendadet")) &&
      existeIntercambio(Rede, w.nome(), QStringLiteral("ftpvenda")))
    regravaItens(Rede, w, QStringLiteral("venda"), QStringLiteral("vendadet"));
  alerta("Preparando Serviços para Enviar para Matriz");
  if (existeIntercambio(Rede, w.nome(), QStringLiteral("ftposdet")) &&
      existeIntercambio(Rede, w.nome(), QStringLiteral("ftpos")))
    regravaItens(Rede, w, QStringLiteral("os"), QStringLiteral("osdet"));

  alerta("Comprimindo Arquivos");
  r.Zip = QDir(Pasta).filePath(NomePacote(Empresa));
  r.Membros = empacota(Rede, w,
                       {"ftpcliente", "ftpvenda", "ftpapurado", "ftpapuradodet", "ftpvendadet", "ftpos", "ftposdet",
                        "ftprecpag", "ftpcaixa", "ftpdanfe", QStringLiteral("ftp") + lg},
                       r.Zip, Estacao);
  return r;
}

Pacote MontaPacoteMatriz(TZConnection& Rede, int Estacao, const QString& Empresa, const QStringList& Itens,
                         const Periodo& P, const QString& Pasta, const PerguntaVazio& Vazio,
                         const AlertaPasso& Alerta) {
  auto alerta = [&](const char* Texto) {
    if (Alerta) Alerta(QString::fromUtf8(Texto));
  };
  BancoTrabalho w(Rede, Estacao);
  Pacote r;
  // The log order of the choices, with the tables each copies.
  const QList<std::pair<QString, QStringList>> ordem = {
      {"Movimento Financeiro", {"recpag"}},
      {"Cliente", {"cliente"}},
      {"Fornecedor", {"fornec"}},
      {"Estoque", {"estoque"}},
      {"Forma de Pagamento", {"formapag"}},
      {"Vendedor", {"vendedor"}},
      {"Alteração de Preço", {"precos"}},
      {"Grupo de Estoque", {"grupo"}},
      {"Sub-Grupo de Estoque", {"subgrupo"}},
      {"Movimento de Estoque", {"venda", "vendadet"}}};
  for (const auto& [item, tabelas] : ordem) {
    if (!Itens.contains(item)) continue;
    for (const QString& t : tabelas) copiaParaTrabalho(Rede, w, t, t == u"vendadet");
    r.Arquivos << RotuloItemMatriz(item);
  }
  const ParametrosIntercambio par = parametrosPeriodo(P);
  alerta("Apagando os Registros fora do Período Específicado");
  if (existeIntercambio(Rede, w.nome(), QStringLiteral("ftpvenda"))) {
    rodaComPeriodo(Rede, QStringLiteral("delete from ") + w.t(QStringLiteral("ftpvenda")) +
                             QStringLiteral(" where Data>:e or Data<:s"),
                   par);
    if (contaLinhas(Rede, w.t(QStringLiteral("ftpvenda"))) == 0) {
      if (Vazio && !Vazio()) return Pacote{};
    } else {
      alerta("Preparando Produtos Vendidos para Enviar para Filial");
      regravaItens(Rede, w, QStringLiteral("venda"), QStringLiteral("vendadet"));
    }
  }
  alerta("Comprimindo Arquivos");
  if (existeIntercambio(Rede, w.nome(), QStringLiteral("ftprecpag")))
    // A date lies inside when it is in the period; an empty date lies outside.
    rodaComPeriodo(Rede, QStringLiteral("delete from ") + w.t(QStringLiteral("ftprecpag")) +
                             QStringLiteral(" where not (coalesce(DATADOCUMENTO between :s and :e, 0) or "
                                            "coalesce(DATAVENCIMENTO between :s and :e, 0) or "
                                            "coalesce(DATAPAGAMENTO between :s and :e, 0))"),
                   par);
  r.Zip = QDir(Pasta).filePath(NomePacote(Empresa));
  r.Membros = empacota(Rede, w,
                       {"ftpcliente", "ftpformapag", "ftpprecos", "ftpestoque", "ftpgrupo", "ftpsubgrupo",
                        "ftpvendedor", "ftpfornec", "ftpvenda", "ftpvendadet", "ftprecpag"},
                       r.Zip, Estacao);
  return r;
}

// The products whose balances a committed incorporation or capture still has to
// recount; filial names the branch whose package was incorporated, empty for a
// capture from another installation's disk.
void CriaRecontagemPendente(TZConnection& Rede) {
  Rede.ExecuteDirect(QStringLiteral(
      "create table if not exists recontagempendente (recno int not null auto_increment primary key, empresa "
      "varchar(255) not null, codigo varchar(255) not null, filial varchar(255) not null default '', unique key "
      "produto (empresa, codigo)) default charset=utf8mb4"));
}

// A company's products recounted: their marks go, a few hundred a statement.
void DesmarcaRecontagem(TZConnection& Rede, const QString& Empresa, const QStringList& Codigos) {
  constexpr qsizetype Bloco = 500;
  const QString banco = Rede.Database();
  const bool comHistorico = !Codigos.isEmpty() && existeIntercambio(Rede, banco, QStringLiteral("saldohst")) &&
                            existeIntercambio(Rede, banco, QStringLiteral("estoque"));
  for (qsizetype i = 0; i < Codigos.size(); i += Bloco) {
    ParametrosIntercambio par{{QStringLiteral("e"), Empresa}};
    QString lista;
    for (qsizetype k = i; k < qMin(i + Bloco, Codigos.size()); ++k) {
      const QString nome = QStringLiteral("c%1").arg(k - i);
      lista += (lista.isEmpty() ? QStringLiteral(":") : QStringLiteral(", :")) + nome;
      par << std::pair{nome, Codigos[k]};
    }
    // The recount of chosen products leaves their history balance at 0, where
    // the whole recount shows the history's own balance: the recounted rows get
    // it, so that they stand as a whole recount leaves them.
    if (comHistorico)
      rodaIntercambio(Rede,
                      QStringLiteral("update estoque x join saldohst h on h.codigo=x.codigo and h.empresa=x.empresa "
                                     "set x.saldohistorico=h.saldo where x.empresa=:e and x.codigo in (") +
                          lista +
                          QStringLiteral(") and not exists (select 1 from saldohst o where o.codigo=h.codigo "
                                         "and o.empresa=h.empresa and o.recno<h.recno)"),
                      par);
    rodaIntercambio(
        Rede, QStringLiteral("delete from recontagempendente where empresa=:e and codigo in (") + lista + u')', par);
  }
}

QStringList ConcluiRecontagensPendentes(TZConnection& Rede, const Recontagem& Reconta,
                                        const std::function<bool()>& EmAndamento) {
  QStringList avisos;
  if (!Reconta) return avisos;
  if (colunaIntercambio(Rede, QStringLiteral("select table_name from information_schema.tables where "
                                             "table_schema=database() and table_name='recontagempendente'"))
          .isEmpty())
    return avisos;
  const QStringList empresas =
      colunaIntercambio(Rede, QStringLiteral("select distinct empresa from recontagempendente order by empresa"));
  if (empresas.isEmpty()) return avisos;
  // A count at work elsewhere: the marks stay for it or for a later start.
  const bool emAndamento = EmAndamento && EmAndamento();
  for (const QString& e : empresas) {
    const QStringList codigos =
        colunaIntercambio(Rede, QStringLiteral("select codigo from recontagempendente where empresa=:e order by recno"),
                          {{QStringLiteral("e"), e}});
    const QStringList filiais = colunaIntercambio(
        Rede,
        QStringLiteral("select distinct filial from recontagempendente where empresa=:e and filial<>'' order by filial"),
        {{QStringLiteral("e"), e}});
    // Marks without a branch are a capture's.
    const QString origem = filiais.isEmpty()
                               ? QStringLiteral("A captura dos dados da empresa [") + e + u']'
                               : QStringLiteral("A incorporação dos dados da filial [") +
                                     filiais.join(QStringLiteral(", ")) + u']';
    if (emAndamento) {
      avisos << origem + QStringLiteral(" foi gravada, mas a contagem do estoque dos produtos que ela mudou não "
                                        "terminou, e há uma contagem de estoque em andamento em outra estação: a "
                                        "contagem de %1 produto(s) da empresa [%2] ficou pendente e será feita na "
                                        "próxima vez que o programa for aberto. Até lá o saldo desses produtos não "
                                        "está certo.")
                           .arg(QString::number(codigos.size()), e);
      continue;
    }
    // A recount not done keeps its marks for the next start.
    const bool feita = Reconta(codigos, e);
    if (feita) DesmarcaRecontagem(Rede, e, codigos);
    avisos << origem + QStringLiteral(" foi gravada, mas a contagem do estoque dos produtos que ela mudou não "
                                      "terminou%1: a contagem de %2 produto(s) da empresa [%3] %4.")
                           .arg(feita ? QStringLiteral(" (o programa foi fechado antes)") : QString(),
                                QString::number(codigos.size()), e,
                                feita ? QStringLiteral("foi feita agora")
                                      : QStringLiteral("não pôde ser feita agora e será feita na próxima vez que o "
                                                       "programa for aberto"));
  }
  return avisos;
}

namespace {

// The shared tables a package's copies (ftp<table>) were loaded into, their
// statistics refreshed once the rows are committed.
void atualizaEstatisticasDasCopias(TZConnection& Rede, const QStringList& Copias) {
  QStringList tabelas;
  for (const QString& c : Copias) tabelas << c.mid(3);
  AtualizaEstatisticas(Rede, tabelas);
}

}  // namespace

Incorporacao IncorporaFilial(TZConnection& Rede, int Estacao, const QString& Filial, const Periodo& P,
                             const QDate& Hoje, const QString& Zip, const Recontagem& Reconta,
                             const AcompanhaIntercambio& Acompanha) {
  const QString n = EmpresaDasLinhas(Filial);
  // Made before the transaction: its creation would end it.
  if (Reconta) CriaRecontagemPendente(Rede);
  BancoTrabalho w(Rede, Estacao);
  QStringList deixadas;
  const QStringList copias = carregaPacote(Rede, w, Zip, n, Estacao, deixadas);
  const QString banco = Rede.Database();
  ParametrosIntercambio par = parametrosPeriodo(P);
  par << std::pair{QStringLiteral("n"), n};
  Incorporacao r;
  QStringList recontar;  // "empresa\tcodigo"

  // The log entries of the steps, written once the branch's transaction commits.
  QStringList entradas = deixadas;
  for (const QString& d : deixadas) r.Avisos << std::pair{d, QStringLiteral("AVISO")};
  QElapsedTimer relogio;
  const QString periodo = periodoNoLog(n, P);
  auto alerta = [&](const QString& Texto) {
    if (Acompanha.Alerta) Acompanha.Alerta(Texto);
  };
  auto vazio = [&](const QString& Rotulo) {
    r.Vazios << Rotulo;
    entradas << QStringLiteral("Arquivo Origem Vazio, Captura da Empresa=") + periodo + QStringLiteral(" Arquivo [") +
                    Rotulo + u']';
  };
  auto comeca = [&](const QString& Alerta, const QString& Rotulo) {
    relogio.start();
    alerta(Alerta);
    entradas << QStringLiteral("Captura da Empresa=") + periodo + QStringLiteral(" Arquivo [") + Rotulo + u']';
  };
  auto termina = [&](const QString& Rotulo) {
    r.Passos << Rotulo;
    entradas << QStringLiteral("Captura da Empresa=") + periodo + QStringLiteral(" Arquivo [") + Rotulo +
                    QStringLiteral("] ( Duração=") + SegundosEmHora(relogio.elapsed() / 1000) + u')';
  };

  auto tem = [&](const QString& c) { return copias.contains(c); };
  auto sonda = [&](const QString& Sql) {
    return !colunaIntercambio(Rede, Sql + QStringLiteral(" limit 1"), usados(Sql, par)).isEmpty();
  };
  // insert into the shared table the rows of the copy under the condition.
  auto insereDaCopia = [&](const QString& Tabela, const QString& Copia, const QString& Condicao) {
    const QString cols = listaColunas(comunsIntercambio(Rede, banco, Tabela, w.nome(), Copia));
    rodaComPeriodo(Rede, QStringLiteral("insert into ") + qualificado(banco, Tabela) + u'(' + cols +
                             QStringLiteral(") select ") + cols + QStringLiteral(" from ") + w.t(Copia) +
                             QStringLiteral(" where ") + Condicao,
                   par);
  };
  // A step of replacement by company and a condition; false when the copy held
  // no row of the branch.
  auto passo = [&](const QString& Alerta, const QString& Rotulo, const QString& RotuloFim, const QString& Tabela,
                   const QString& Condicao) {
    const QString copia = QStringLiteral("ftp") + Tabela;
    if (!tem(copia)) return true;
    if (!sonda(QStringLiteral("select 1 from ") + w.t(copia) + QStringLiteral(" where ") + Condicao)) {
      vazio(RotuloFim);
      return false;
    }
    comeca(Alerta, Rotulo);
    rodaComPeriodo(Rede, QStringLiteral("delete from ") + qualificado(banco, Tabela) + QStringLiteral(" where ") +
                             Condicao,
                   par);
    insereDaCopia(Tabela, copia, Condicao);
    termina(RotuloFim);
    return true;
  };
  // Documents and their items, replaced by number; the products to recount.
  auto documentos = [&](const QString& Alerta, const QString& Rotulo, const QString& RotuloFim, const QString& Cab,
                        const QString& Det) {
    const QString fcab = QStringLiteral("ftp") + Cab, fdet = QStringLiteral("ftp") + Det;
    if (!tem(fcab)) return;
    const QString cond = QStringLiteral("Empresa=:n and Data>=:s and Data<=:e");
    if (!sonda(QStringLiteral("select 1 from ") + w.t(fcab) + QStringLiteral(" where ") + cond)) return;
    comeca(Alerta, Rotulo);
    // The package's documents lead the join, so each one finds its rows by the
    // number's index, whatever the statistics of a table that grows with every
    // package say.
    const QString substituidos = QStringLiteral(" from ") + w.t(fcab) + QStringLiteral(" f straight_join ") +
                                 qualificado(banco, Det) +
                                 QStringLiteral(" d on d.Numero=f.Numero and d.Empresa=:n where f.Empresa=:n and "
                                                "f.Data>=:s and f.Data<=:e");
    // Each item moves the stock of its own company and, when it took its stock
    // from another company (empresabaixa), that company's too: both balances of
    // its product are recounted. pares selects the (company, code) pairs of the
    // item rows d of a "from ... where ..." clause.
    const bool comBaixa =
        colunasIntercambio(Rede, banco, Det).contains(QStringLiteral("empresabaixa"), Qt::CaseInsensitive);
    const auto pares = [&](const QString& De, bool Baixa) {
      QString s = QStringLiteral("select :n as empresa,d.codigo") + De;
      if (Baixa)
        s += QStringLiteral(" union select trim(d.empresabaixa),d.codigo") + De +
             QStringLiteral(" and trim(d.empresabaixa)<>'' and trim(d.empresabaixa)<>:n");
      return s;
    };
    // The pairs read in order (the branch's company first) and marked to be
    // recounted in the branch's transaction.
    const auto movidos = [&](const QString& De, bool Baixa) {
      const QString s = pares(De, Baixa);
      if (Reconta)
        rodaComPeriodo(Rede,
                       QStringLiteral("insert ignore into recontagempendente (empresa, codigo, filial) select "
                                      "distinct m.empresa,m.codigo,:n from (") +
                           s + QStringLiteral(") m"),
                       par);
      const QString lidos = QStringLiteral("select concat(m.empresa,char(9),m.codigo) from (") + s +
                            QStringLiteral(") m order by m.empresa<>:n,m.empresa,m.codigo");
      return colunaIntercambio(Rede, lidos, usados(lidos, par));
    };
    const auto recontaTambem = [&](const QStringList& Pares) {
      for (const QString& k : Pares)
        if (!recontar.contains(k)) recontar << k;
    };
    // The head office's items the package replaces change their products'
    // balances too: they are recounted with the package's own (also when the
    // package brings no items, the documents' old items going all the same).
    const QStringList deSubstituidos = movidos(substituidos, comBaixa);
    rodaComPeriodo(Rede, QStringLiteral("delete d from ") + w.t(fcab) + QStringLiteral(" f straight_join ") +
                             qualificado(banco, Det) +
                             QStringLiteral(" d on d.Numero=f.Numero and d.Empresa=:n where f.Empresa=:n and "
                                            "f.Data>=:s and f.Data<=:e"),
                   par);
    rodaComPeriodo(Rede, QStringLiteral("delete c from ") + w.t(fcab) + QStringLiteral(" f straight_join ") +
                             qualificado(banco, Cab) +
                             QStringLiteral(" c on c.Numero=f.Numero and c.Empresa=:n where f.Empresa=:n and "
                                            "f.Data>=:s and f.Data<=:e"),
                   par);
    insereDaCopia(Cab, fcab, cond);
    if (tem(fdet)) {
      // The items of the documents just replaced, whatever their own date: the
      // branch sends every item of a document of the period, and one added to it
      // on a later day (its date the day it was added) went with the document's
      // old items and came back with none.
      const auto doPeriodo = [&](const QString& Item) -> QString {
        return Item + QStringLiteral(".Empresa=:n and exists (select 1 from ") + w.t(fcab) +
               QStringLiteral(" f where f.Numero=") + Item +
               QStringLiteral(".Numero and f.Empresa=:n and f.Data>=:s and f.Data<=:e)");
      };
      insereDaCopia(Det, fdet, doPeriodo(w.t(fdet)));
      // The balances the package changes are part of its outcome: its products
      // are marked with its rows, and unmarked once recounted.
      recontaTambem(movidos(QStringLiteral(" from ") + w.t(fdet) + QStringLiteral(" d where ") +
                                doPeriodo(QStringLiteral("d")),
                            comBaixa && colunasIntercambio(Rede, w.nome(), fdet)
                                            .contains(QStringLiteral("empresabaixa"), Qt::CaseInsensitive)));
    }
    recontaTambem(deSubstituidos);
    termina(RotuloFim);
  };

  // What the steps collect for after the commit, as it stands before the
  // branch's transaction: a run the server undid leaves nothing of its own.
  const QStringList entradasAntes = entradas;
  const Incorporacao antes = r;
  emTransacao(Rede, [&] {
    entradas = entradasAntes;
    r = antes;
    recontar.clear();
    passo(QStringLiteral("Incorporando Movimento de Caixa"), QStringLiteral("Caixa"), QStringLiteral("Caixa"),
          QStringLiteral("caixa"), QStringLiteral("Empresa=:n and DataEmissao>=:s and DataEmissao<=:e"));
    const QString lg = logDoMes(Hoje);
    if (tem(QStringLiteral("ftp") + lg))
      passo(QStringLiteral("Incorporando Log [") + lg + u']', lg, lg, lg,
            QStringLiteral("Empresa=:n and Data>=:sdt and Data<=:edt"));

    // Financial entries one by one: a head-office entry with a payment date stays.
    if (tem(QStringLiteral("ftprecpag"))) {
      TZQuery q(&Rede);
      q.SQL.SetText(QStringLiteral("select recno, trim(Documento), datadocumento, cliente from ") +
                    w.t(QStringLiteral("ftprecpag")) +
                    QStringLiteral(" where empresa=:n and ((datadocumento>=:s and datadocumento<=:e) or "
                                   "(datapagamento>=:s and datapagamento<=:e)) order by recno"));
      for (const auto& [k, v] : usados(q.SQL.Text(), par)) q.ParamByName(k)->SetAsString(v);
      q.Open();
      if (q.Eof()) vazio(QStringLiteral("Financeiro"));
      else comeca(QStringLiteral("Incorporando Financeiro"), QStringLiteral("Financeiro"));
      const QString cols = listaColunas(comunsIntercambio(Rede, banco, QStringLiteral("recpag"), w.nome(),
                                                          QStringLiteral("ftprecpag")));
      bool algum = false;
      // The head office's entries this receiving already matched (the copies it
      // stored and the settled ones it kept): a later branch entry alike in
      // document, date and customer (two purchases on a customer's account on one
      // day) is not taken for them, so each stays.
      QSet<qint64> casadas;
      for (q.First(); !q.Eof(); q.Next()) {
        algum = true;
        // The entry as stored now, locked: one another workstation of the head
        // office stored taking in the same package (after this run's snapshot
        // began) is found and replaced instead of getting a second copy beside
        // it; an entry without a document, a document date or a customer (a
        // till's cash withdrawal) is found as one too.
        TZQuery achado(&Rede);
        achado.SQL.SetText(QStringLiteral("select recno, datapagamento from ") +
                           qualificado(banco, QStringLiteral("recpag")) +
                           QStringLiteral(" where Documento<=>:d and datadocumento<=>:dd and Cliente<=>:c and "
                                          "Empresa=:n order by recno for update"));
        const auto liga = [&](const QString& Nome, int Campo) {
          if (q.Fields(Campo)->IsNull()) achado.ParamByName(Nome)->Clear();
          else achado.ParamByName(Nome)->SetAsString(q.Fields(Campo)->AsString());
        };
        liga(QStringLiteral("d"), 1);
        const QVariant dd = q.Fields(2)->Value();
        if (dd.isNull()) achado.ParamByName(QStringLiteral("dd"))->Clear();
        else achado.ParamByName(QStringLiteral("dd"))->SetAsString(dd.toDate().toString(Qt::ISODate));
        liga(QStringLiteral("c"), 3);
        achado.ParamByName(QStringLiteral("n"))->SetAsString(n);
        achado.Open();
        while (!achado.Eof() && casadas.contains(achado.Fields(0)->AsString().toLongLong())) achado.Next();
        if (!achado.Eof()) {
          const QVariant pago = achado.Fields(1)->Value();
          if (!pago.isNull() && pago.toDate().isValid()) {  // settled at the head office: kept
            casadas.insert(achado.Fields(0)->AsString().toLongLong());
            continue;
          }
          // The delete, too, leaves an entry settled at the head office (and its
          // branch copy out).
          const QString substituida = achado.Fields(0)->AsString();
          if (rodaIntercambio(Rede, QStringLiteral("delete from ") + qualificado(banco, QStringLiteral("recpag")) +
                                        QStringLiteral(" where recno=:r and (datapagamento is null or "
                                                       "datapagamento<'0001-01-01')"),
                              {{QStringLiteral("r"), substituida}}) == 0)
            continue;
          // The branch's copy takes the replaced entry's place (its recno), so
          // alike entries keep their order and the next receiving pairs each
          // with the same one.
          rodaIntercambio(Rede, QStringLiteral("insert into ") + qualificado(banco, QStringLiteral("recpag")) +
                                    QStringLiteral("(recno,") + cols + QStringLiteral(") select :antiga,") + cols +
                                    QStringLiteral(" from ") + w.t(QStringLiteral("ftprecpag")) +
                                    QStringLiteral(" where recno=:r"),
                          {{QStringLiteral("antiga"), substituida}, {QStringLiteral("r"), q.Fields(0)->AsString()}});
          casadas.insert(substituida.toLongLong());
          continue;
        }
        rodaIntercambio(Rede, QStringLiteral("insert into ") + qualificado(banco, QStringLiteral("recpag")) + u'(' +
                                  cols + QStringLiteral(") select ") + cols + QStringLiteral(" from ") +
                                  w.t(QStringLiteral("ftprecpag")) + QStringLiteral(" where recno=:r"),
                        {{QStringLiteral("r"), q.Fields(0)->AsString()}});
        casadas.insert(Rede.LastInsertId());
      }
      if (algum) termina(QStringLiteral("Financeiro"));
    }

    if (tem(QStringLiteral("ftpcliente"))) {
      if (!sonda(QStringLiteral("select 1 from ") + w.t(QStringLiteral("ftpcliente")) +
                 QStringLiteral(" where empresa=:n"))) {
        vazio(QStringLiteral("Cliente"));
      } else {
        comeca(QStringLiteral("Incorporando Clientes"), QStringLiteral("Clientes"));
        rodaIntercambio(Rede, QStringLiteral("delete from ") + w.t(QStringLiteral("ftpcliente")) +
                                  QStringLiteral(" where fantasia is null"));
        rodaComPeriodo(Rede, QStringLiteral("delete from ") + qualificado(banco, QStringLiteral("cliente")) +
                                 QStringLiteral(" where Empresa=:n"),
                       par);
        insereDaCopia(QStringLiteral("cliente"), QStringLiteral("ftpcliente"), QStringLiteral("Empresa=:n"));
        termina(QStringLiteral("Clientes"));
      }
    }
    passo(QStringLiteral("Incorporando Fornecedores"), QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"),
          QStringLiteral("fornec"), QStringLiteral("Empresa=:n"));
    if (tem(QStringLiteral("ftpdanfe")) &&
        colunasIntercambio(Rede, w.nome(), QStringLiteral("ftpdanfe")).contains(QStringLiteral("empresa"))) {
      if (!passo(QStringLiteral("Incorporando Danfe"), QStringLiteral("Danfe"), QStringLiteral("danfe"),
                 QStringLiteral("danfe"), QStringLiteral("Empresa=:n and datahora>=:sdt and datahora<=:edt")))
        r.Avisos << std::pair{QStringLiteral("Arquivo Movimento de danfe da empresa [") + n +
                                  QStringLiteral("] está vazio !!!"),
                              QStringLiteral("AVISO")};
    } else {
      r.Avisos << std::pair{QStringLiteral("Arquivo [ ftpdanfe ] da empresa [") + n +
                                QStringLiteral("] não encontrado na pasta [ captura ] !!!"),
                            QStringLiteral("ERRO")};
    }
    documentos(QStringLiteral("Incorporando Vendas"), QStringLiteral("Vendas"), QStringLiteral("Venda"),
               QStringLiteral("venda"), QStringLiteral("vendadet"));
    documentos(QStringLiteral("Incorporando Ordem de Serviço"), QStringLiteral("Ordem de Serviço"),
               QStringLiteral("Ordem de Serviço"), QStringLiteral("os"), QStringLiteral("osdet"));

    // Till closings one by one, each replacing the head office's closing of its
    // own key (company, till, operator, day and the start of its shift) with its
    // own details (tied to it by the start of the shift): two closings of one
    // day stay two. A package without the shift's start keeps to the day.
    if (tem(QStringLiteral("ftpapurado"))) {
      const QStringList colunasFechamento =
          comunsIntercambio(Rede, banco, QStringLiteral("apurado"), w.nome(), QStringLiteral("ftpapurado"));
      const bool temDet = tem(QStringLiteral("ftpapuradodet"));
      const QStringList colunasDet =
          temDet ? comunsIntercambio(Rede, banco, QStringLiteral("apuradodet"), w.nome(), QStringLiteral("ftpapuradodet"))
                 : QStringList();
      const bool porTurno = colunasFechamento.contains(QStringLiteral("inicioturno"), Qt::CaseInsensitive) &&
                            (!temDet || colunasDet.contains(QStringLiteral("datahora"), Qt::CaseInsensitive));
      TZQuery q(&Rede);
      q.SQL.SetText(QStringLiteral("select recno, operador, data, numerocaixa, ") +
                    (porTurno ? QStringLiteral("date_format(inicioturno,'%Y-%m-%d %H:%i:%s')") : QStringLiteral("null")) +
                    QStringLiteral(" from ") + w.t(QStringLiteral("ftpapurado")) +
                    QStringLiteral(" where empresa=:n and data>=:s and data<=:e order by recno"));
      for (const auto& [k, v] : usados(q.SQL.Text(), par)) q.ParamByName(k)->SetAsString(v);
      q.Open();
      if (q.Eof()) vazio(QStringLiteral("Apuração de Caixa"));
      else comeca(QStringLiteral("Incorporando Apuração de Caixa"), QStringLiteral("Apuração de Caixa"));
      const QString cols = listaColunas(colunasFechamento), colsDet = listaColunas(colunasDet);
      bool algum = false;
      for (q.First(); !q.Eof(); q.Next()) {
        algum = true;
        // A key the branch's closing lacks (no operator, day or till number) is
        // one the head office's copy and the closing's forms lack as well: it is
        // found as stored, neither copied again at every receiving nor left
        // without its forms.
        QString chave = QStringLiteral("Empresa=:n");
        ParametrosIntercambio valores = {{QStringLiteral("n"), n}};
        const auto parte = [&](const char* Coluna, int Campo, const QString& Nome, const QString& Valor) {
          chave += QStringLiteral(" and ") + QLatin1String(Coluna);
          if (q.Fields(Campo)->IsNull()) {
            chave += QStringLiteral(" is null");
            return;
          }
          chave += QStringLiteral("=:") + Nome;
          valores.append({Nome, Valor});
        };
        parte("operador", 1, QStringLiteral("o"), q.Fields(1)->AsString());
        parte("data", 2, QStringLiteral("d"), q.Fields(2)->Value().toDate().toString(Qt::ISODate));
        parte("NumeroCaixa", 3, QStringLiteral("c"), q.Fields(3)->AsString());
        QString doFechamento = chave, dosItens = chave;
        if (porTurno && q.Fields(4)->IsNull()) {
          doFechamento += QStringLiteral(" and inicioturno is null");
          dosItens += QStringLiteral(" and datahora is null");
        } else if (porTurno) {
          doFechamento += QStringLiteral(" and inicioturno=:i");
          dosItens += QStringLiteral(" and datahora=:i");
          valores.append({QStringLiteral("i"), q.Fields(4)->AsString()});
        }
        rodaIntercambio(Rede, QStringLiteral("delete from ") + qualificado(banco, QStringLiteral("apurado")) +
                                  QStringLiteral(" where ") + doFechamento,
                        valores);
        rodaIntercambio(Rede, QStringLiteral("insert into ") + qualificado(banco, QStringLiteral("apurado")) + u'(' +
                                  cols + QStringLiteral(") select ") + cols + QStringLiteral(" from ") +
                                  w.t(QStringLiteral("ftpapurado")) + QStringLiteral(" where recno=:r"),
                        {{QStringLiteral("r"), q.Fields(0)->AsString()}});
        if (temDet) {
          rodaIntercambio(Rede, QStringLiteral("delete from ") + qualificado(banco, QStringLiteral("apuradodet")) +
                                    QStringLiteral(" where ") + dosItens,
                          valores);
          rodaIntercambio(Rede, QStringLiteral("insert into ") + qualificado(banco, QStringLiteral("apuradodet")) +
                                    u'(' + colsDet + QStringLiteral(") select ") + colsDet + QStringLiteral(" from ") +
                                    w.t(QStringLiteral("ftpapuradodet")) + QStringLiteral(" where ") + dosItens,
                          valores);
        }
      }
      if (algum) termina(QStringLiteral("Apuração de Caixa"));
    }
    // The branch's closings of the period that came without the marks of what
    // they counted (a branch from before the marks) get them, with the rows.
    if (tem(QStringLiteral("ftpcaixa")) || tem(QStringLiteral("ftpapurado")))
      MarcaMovimentosDeFechamentosSemMarca(&Rede, n, isoData(P.Inicio), isoData(P.Fim));
  });
  alerta(QString());
  atualizaEstatisticasDasCopias(Rede, copias);

  const auto registra = [&](const QString& Detalhe) {
    if (Acompanha.Registra) Acompanha.Registra(Detalhe);
    else GravaLog(QStringLiteral("Capturar Internet"), Detalhe);
  };
  for (const QString& e : entradas) registra(e);
  if (!recontar.isEmpty()) {
    relogio.start();
    alerta(QStringLiteral("Contando Estoque de [") + n + u']');
    const QString contando = QStringLiteral("Contando Estoque da Empresa=") + periodo;
    registra(contando);
    // The products of each company in one recount, in the order they came.
    QStringList empresas;
    QHash<QString, QStringList> codigos;
    for (const QString& k : recontar) {
      const QString empresa = k.section(u'\t', 0, 0), codigo = k.section(u'\t', 1);
      if (!codigos.contains(empresa)) empresas << empresa;
      codigos[empresa] << codigo;
      r.Recontados << empresa + u'/' + codigo;
    }
    if (Reconta)
      for (const QString& e : empresas) {
        if (Acompanha.Recontando) Acompanha.Recontando(e);
        // A recount not done (another held the lock) leaves its marks for the
        // next start.
        if (Reconta(codigos.value(e), e)) {
          DesmarcaRecontagem(Rede, e, codigos.value(e));
        } else {
          r.Avisos << std::pair{QStringLiteral("A contagem do estoque de %1 produto(s) da empresa [%2] não pôde ser "
                                               "feita agora: ela será feita na próxima vez que o programa for aberto.")
                                    .arg(codigos.value(e).size())
                                    .arg(e),
                                QStringLiteral("AVISO")};
          registra(QStringLiteral("Contagem de Estoque não feita, pendente para a próxima partida, Empresa=") + e);
        }
      }
    registra(contando + QStringLiteral(" ( Duração=") + SegundosEmHora(relogio.elapsed() / 1000) + u')');
    alerta(QString());
  }
  return r;
}

QStringList RecebePacoteMatriz(TZConnection& Rede, int Estacao, const QString& Empresa, const QString& Zip,
                               QStringList* Avisos) {
  const QString x = EmpresaDasLinhas(Empresa);
  BancoTrabalho w(Rede, Estacao);
  QStringList deixadas;
  const QStringList copias = carregaPacote(Rede, w, Zip, QStringLiteral("Matriz"), Estacao, deixadas);
  if (Avisos) *Avisos = deixadas;
  const QString banco = Rede.Database();
  QStringList arquivos;
  const ParametrosIntercambio par = {{QStringLiteral("x"), x}};

  const struct {
    const char* tabela;
    const char* rotulo;
    const char* condicao;
  } registros[] = {
      {"estoque", "[Estoque]", "Empresa=:x"},
      {"cliente", "[Cliente]", nullptr},
      {"formapag", "[Forma de Pagamento]", nullptr},
      {"grupo", "[Grupo de Estoque]", nullptr},
      {"precos", "[Preços]", nullptr},
      {"subgrupo", "[SubGrupo de Estoque]", nullptr},
      {"vendedor", "[Vendedor]", "Empresa=:x"},
      {"fornec", "[Fornecedor]", nullptr},
  };
  for (const auto& reg : registros) {
    const QString tabela = QString::fromLatin1(reg.tabela), copia = QStringLiteral("ftp") + tabela;
    if (!copias.contains(copia) || contaLinhas(Rede, w.t(copia)) == 0) continue;
    arquivos << QString::fromUtf8(reg.rotulo);
    const QString cols = listaColunas(comunsIntercambio(Rede, banco, tabela, w.nome(), copia));
    QString sql = QStringLiteral("insert into ") + qualificado(banco, tabela) + u'(' + cols +
                  QStringLiteral(") select ") + cols + QStringLiteral(" from ") + w.t(copia);
    if (reg.condicao) sql += QStringLiteral(" where ") + QString::fromLatin1(reg.condicao);
    // The table's rows give way to the package's, both in one transaction: a table
    // taken for the branch's company alone keeps the other companies' rows.
    emTransacao(Rede, [&] {
      if (reg.condicao)
        rodaComPeriodo(Rede,
                       QStringLiteral("delete from ") + qualificado(banco, tabela) + QStringLiteral(" where ") +
                           QString::fromLatin1(reg.condicao),
                       par);
      else Rede.ExecuteDirect(QStringLiteral("delete from ") + qualificado(banco, tabela));
      rodaComPeriodo(Rede, sql, par);
    });
  }

  if (copias.contains(QStringLiteral("ftprecpag"))) {
    static const QStringList financeiras = {
        "datadocumento", "datavencimento", "datapagamento", "documento",      "empresa",
        "tipo",          "custosecundario", "custoprincipal", "historico",    "formapagamento",
        "cliente",       "valorprevisto",  "valorreal",      "clienteconta",   "numerodocumento",
        "tipolancamento", "conciliado",    "anexado",        "datahoraatualizado", "operador"};
    QStringList cols;
    const QStringList destino = colunasIntercambio(Rede, banco, QStringLiteral("recpag"));
    const QStringList origem = colunasIntercambio(Rede, w.nome(), QStringLiteral("ftprecpag"));
    for (const QString& c : financeiras)
      if (destino.contains(c) && origem.contains(c)) cols << c;
    // Receivables and payables alike: an entry settled here stays (and the
    // package's copy of it is not taken), whether or not its receipt rewrote its
    // history; an unsettled one gives way to the package's copy.
    const QString quitado = QStringLiteral("coalesce(datapagamento>='0001-01-01',0)");
    emTransacao(Rede, [&] {
      TZQuery q(&Rede);
      q.SQL.SetText(QStringLiteral("select recno, documento, cliente, historico, empresa, datadocumento, ") + quitado +
                    QStringLiteral(" from ") + w.t(QStringLiteral("ftprecpag")) +
                    QStringLiteral(" where Empresa=:x order by recno"));
      q.ParamByName(QStringLiteral("x"))->SetAsString(x);
      q.Open();
      // Named once, also when the transaction runs again.
      if (!q.Eof() && !arquivos.contains(QStringLiteral("[Financeiro]"))) arquivos << QStringLiteral("[Financeiro]");
      for (q.First(); !q.Eof(); q.Next()) {
        // This installation's entries of the document, customer and company,
        // read as stored and held until the end: one received at another
        // workstation meanwhile is seen settled.
        TZQuery aqui(&Rede);
        aqui.SQL.SetText(QStringLiteral("select recno, coalesce(Historico=:h,0), ") + quitado +
                         QStringLiteral(", datadocumento<=>:dd from ") + qualificado(banco, QStringLiteral("recpag")) +
                         QStringLiteral(" where Documento=:d and Cliente=:c and Empresa=:e order by recno for update"));
        aqui.ParamByName(QStringLiteral("d"))->SetAsString(q.Fields(1)->AsString());
        aqui.ParamByName(QStringLiteral("c"))->SetAsString(q.Fields(2)->AsString());
        aqui.ParamByName(QStringLiteral("h"))->SetAsString(q.Fields(3)->AsString());
        aqui.ParamByName(QStringLiteral("e"))->SetAsString(q.Fields(4)->AsString());
        const QVariant dd = q.Fields(5)->Value();
        if (dd.isNull()) aqui.ParamByName(QStringLiteral("dd"))->Clear();
        else aqui.ParamByName(QStringLiteral("dd"))->SetAsString(dd.toDate().toString(Qt::ISODate));
        aqui.Open();
        QString substitui;           // the first entry of the same history, unsettled
        bool mesmaHistoria = false;  // an entry of the same history is here
        bool quitadaNoDia = false;   // a settled entry of the same document date is here
        for (aqui.First(); !aqui.Eof(); aqui.Next()) {
          const bool pago = aqui.Fields(2)->AsInteger() != 0;
          if (!mesmaHistoria && aqui.Fields(1)->AsInteger() != 0) {
            mesmaHistoria = true;
            if (!pago) substitui = aqui.Fields(0)->AsString();
          }
          if (pago && aqui.Fields(3)->AsInteger() != 0) quitadaNoDia = true;
        }
        if (mesmaHistoria && substitui.isEmpty()) continue;  // settled here: kept
        // No entry of the same history: one settled here whose receipt wrote its
        // note into the history keeps the package's unsettled copy out.
        if (!mesmaHistoria && quitadaNoDia && q.Fields(6)->AsInteger() == 0) continue;
        if (!substitui.isEmpty() &&
            rodaIntercambio(Rede, QStringLiteral("delete from ") + qualificado(banco, QStringLiteral("recpag")) +
                                      QStringLiteral(" where recno=:r and not ") + quitado,
                            {{QStringLiteral("r"), substitui}}) == 0)
          continue;
        rodaIntercambio(Rede, QStringLiteral("insert into ") + qualificado(banco, QStringLiteral("recpag")) + u'(' +
                                  listaColunas(cols) + QStringLiteral(") select ") + listaColunas(cols) +
                                  QStringLiteral(" from ") + w.t(QStringLiteral("ftprecpag")) +
                                  QStringLiteral(" where recno=:r"),
                        {{QStringLiteral("r"), q.Fields(0)->AsString()}});
      }
    });
  }

  if (copias.contains(QStringLiteral("ftpvenda"))) {
    arquivos << QStringLiteral("[Compra, Entrada Interna, Saída Interna]");
    static const QStringList cabecalho = {
        "numero",  "cliente", "data",       "vendedor",  "total",  "tipo",  "empresa",
        "descontototal", "nf", "observacao", "comissao", "vlcomissao", "placa", "frete",
        "icmsfrete", "cupomfiscal", "serie", "natureza", "acrescimototal", "operador"};
    QStringList colsCab;
    const QStringList venda = colunasIntercambio(Rede, banco, QStringLiteral("venda"));
    const QStringList ftpvenda = colunasIntercambio(Rede, w.nome(), QStringLiteral("ftpvenda"));
    for (const QString& c : cabecalho)
      if (venda.contains(c) && ftpvenda.contains(c)) colsCab << c;
    const bool temItens = copias.contains(QStringLiteral("ftpvendadet"));
    QStringList colsDet;
    if (temItens)
      for (const QString& c : comunsIntercambio(Rede, banco, QStringLiteral("vendadet"), w.nome(),
                                                QStringLiteral("ftpvendadet")))
        if (c != u"idc_perfil") colsDet << c;
    const QString escolha = QStringLiteral(" f.Empresa=:x and f.tipo in ('2','4','5')");
    emTransacao(Rede, [&] {
      if (temItens) {
        rodaIntercambio(Rede, QStringLiteral("delete d from ") + qualificado(banco, QStringLiteral("vendadet")) +
                                  QStringLiteral(" d join ") + w.t(QStringLiteral("ftpvenda")) +
                                  QStringLiteral(" f on d.Empresa=f.Empresa and d.Numero=f.Numero where") + escolha,
                        par);
        rodaIntercambio(Rede, QStringLiteral("insert into ") + qualificado(banco, QStringLiteral("vendadet")) + u'(' +
                                  listaColunas(colsDet) + QStringLiteral(") select ") +
                                  listaColunas(colsDet, QStringLiteral("i.")) + QStringLiteral(" from ") +
                                  w.t(QStringLiteral("ftpvendadet")) + QStringLiteral(" i join ") +
                                  w.t(QStringLiteral("ftpvenda")) +
                                  QStringLiteral(" f on i.Empresa=f.Empresa and i.Numero=f.Numero where") + escolha +
                                  QStringLiteral(" order by i.recno"),
                        par);
      }
      rodaIntercambio(Rede, QStringLiteral("delete c from ") + qualificado(banco, QStringLiteral("venda")) +
                                QStringLiteral(" c join ") + w.t(QStringLiteral("ftpvenda")) +
                                QStringLiteral(" f on c.Empresa=f.Empresa and c.Numero=f.Numero where") + escolha,
                      par);
      rodaIntercambio(Rede, QStringLiteral("insert into ") + qualificado(banco, QStringLiteral("venda")) + u'(' +
                                listaColunas(colsCab) + QStringLiteral(") select ") +
                                listaColunas(colsCab, QStringLiteral("f.")) + QStringLiteral(" from ") +
                                w.t(QStringLiteral("ftpvenda")) + QStringLiteral(" f where") + escolha +
                                QStringLiteral(" order by f.recno"),
                      par);
    });
  }
  atualizaEstatisticasDasCopias(Rede, copias);
  return arquivos;
}

}  // namespace kv::intercambio

namespace kv::intercambio {

const char* const kFaltaConfiguracao =
    "É necessário Configurar os Dados referentes a Conexão com a Internet, Endereço FTP, Usuário FTP, Senha FTP, "
    "Empresa Local e Empresa Matriz. Verifique.";

void ZeraSaldosEstoque(TZConnection& Rede, const QString& Empresa) {
  // Only the rows the head office's package replaced, those of the branch's own
  // company: the other companies' rows were kept as they stood, balances included.
  rodaIntercambio(Rede, QStringLiteral("update estoque set saldo=0 where Empresa=:x"),
                  {{QStringLiteral("x"), EmpresaDasLinhas(Empresa)}});
}

bool ConfiguracaoCompleta(const QString& Endereco, const QString& Senha, const QString& Usuario,
                          const QString& Filial, const QString& Matriz) {
  for (const QString* t : {&Endereco, &Senha, &Usuario, &Filial, &Matriz})
    if (t->trimmed().isEmpty()) return false;
  return true;
}

QStringList RecebeFiliais(TZConnection& Rede, int Estacao, QStringList Filiais,
                          const Periodo& P, const QDate& Hoje, const QString& PastaRecebido,
                          const Transferencia& Baixa, const Aviso& Avisa, const Recontagem& Reconta,
                          const AcompanhaIntercambio& Acompanha) {
  Filiais.sort(Qt::CaseInsensitive);
  QStringList feitas;
  QDir().mkpath(PastaRecebido);
  for (const QString& b : Filiais) {
    const QString nome = NomePacote(b);
    const QString zip = QDir(PastaRecebido).filePath(nome);
    QFile::remove(zip);
    if (!Baixa || !Baixa(PastaRecebido, nome) || !QFileInfo::exists(zip)) {
      if (Avisa) Avisa(QStringLiteral("Arquivo da Filial [ ") + b + QStringLiteral(" ] não encontrado."), "ERRO");
      continue;
    }
    // A branch given up leaves its failure in the log, the rest as it was.
    const auto falhou = [&](const QString& Texto) {
      const QString entrada = QStringLiteral("Falha, nada foi alterado, Captura da Empresa=") +
                              periodoNoLog(EmpresaDasLinhas(b), P) + QStringLiteral(": ") + Texto;
      if (Acompanha.Registra) Acompanha.Registra(entrada);
      else GravaLog(QStringLiteral("Capturar Internet"), entrada);
    };
    try {
      if (Acompanha.Alerta) Acompanha.Alerta(QStringLiteral("Descompactando Arquivos Recebidos"));
      const Incorporacao r = IncorporaFilial(Rede, Estacao, b, P, Hoje, zip, Reconta, Acompanha);
      feitas << b;
      if (Avisa)
        for (const auto& [texto, tipo] : r.Avisos) Avisa(texto, tipo);
    } catch (const EPacoteDanificado& e) {
      falhou(e.mensagem());
      if (Avisa) Avisa(e.mensagem(), "ERRO");
    } catch (const EKvErro& e) {
      falhou(e.mensagem());
      if (Avisa)
        Avisa(QStringLiteral("Filial [ ") + b + QStringLiteral(" ] não incorporada: ") + e.mensagem(), "ERRO");
    } catch (const std::exception& e) {
      falhou(QString::fromUtf8(e.what()));
      if (Avisa)
        Avisa(QStringLiteral("Filial [ ") + b + QStringLiteral(" ] não incorporada: ") + QString::fromUtf8(e.what()),
              "ERRO");
    }
    QFile::remove(zip);
  }
  return feitas;
}

}  // namespace kv::intercambio
