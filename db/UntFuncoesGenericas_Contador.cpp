#include "db/UntFuncoesGenericas_Contador.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

enum class Regra { Nenhuma, R5, R8, R10 };
enum class Forma { Traco, TracoCurto, Fiscal, Junta, Cobranca, Decimal, Pesquisa };
enum class Checagem {
  Padrao,        // Tabela: Empresa and Numero
  Os,            // os: Empresa and the first 11 characters of the number
  Numero,        // Tabela: Numero (no company)
  Atendimento,   // Tabela (concluid: also atendcli): Numero
  Auxiliar,      // Tabela: DocumentoAuxiliar
  NFe,           // danfe: the note of model 55
  NFCe,          // danfe: the note of model 65
  Manifesto,     // danfemdfe: empresa and nf
  Conhecimento,  // danfecte: Empresa and nf
  Contrato,      // pelcontrato: Contratonumero
  NotaFiscal,    // Tabela: Empresa and nf (the note's number on its movement)
  Rps,           // the movements' headers (and their history): Empresa and rps
  Nenhuma,
};

struct TipoDocumento {
  const char* Tipo;
  const char* Contador;  // column of contador
  const char* Empresa;   // column of empresa (nullptr: none)
  int Digitos;
  Regra Restart;
  Forma Formato;
  Checagem Verifica;
};

const TipoDocumento Tipos[] = {
    {"VN", "Venda", "numerovenda", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"OS", "Os", "numeroordemservico", 8, Regra::R8, Forma::Traco, Checagem::Os},
    {"OR", "Orcamento", "numeroorcamento", 8, Regra::R8, Forma::Traco, Checagem::Os},
    {"OC", "orcamentocancelado", "numeroorcamentocancelado", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"OP", "Producao", "numeroproducao", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"CV", "VendaCancelada", "numerovendacancelada", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"VC", "VendaConsignada", "numerovendaconsignada", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"DV", "DevolucaoCliente", "numeroDevolucaoCliente", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"CD", "DevolucaoConsignacao", "numeroDevolucaoConsignacao", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"GE", "gradeentrada", "numerogradeentrada", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"GS", "gradesaida", "numerogradesaida", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"PE", "Perda", "numeroPerda", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"CP", "Compra", "numerocompra", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"CC", "CompraConsignada", "numeroCompraConsignada", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"FR", "Frete", "numerofrete", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"TR", "Transporte", "numerotransporte", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"RS", "Reserva", "numeroreserva", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"RC", "reservacancelada", "numeroreservacancelada", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"PP", "PrePedido", "numeroPrePedido", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"PD", "pedido", "numeropedido", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"PF", "PedidoFornecedor", "numeroPedidoFornecedor", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"DF", "DevolucaoFornecedor", "numeroDevolucaoFornecedor", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"EI", "EntradaInterna", "numeroEntradaInterna", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"SI", "SaidaInterna", "numeroSaidaInterna", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"EX", "Expedicao", "numeroexpedicao", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"US", "Consumo", "numeroconsumo", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"LO", "Locacao", "numerolocacao", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"BE", "bens", "numerobens", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"TE", "teste", "numeroteste", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"OA", "Orvanta", "numeroorvanta", 8, Regra::R8, Forma::Traco, Checagem::Padrao},
    {"AT", "Atendimento", "numeroatendimento", 8, Regra::R8, Forma::Traco, Checagem::Atendimento},
    {"SP", "Quimbel", "numeroquimbel", 8, Regra::R8, Forma::Traco, Checagem::Numero},
    {"PR", "projeto", "numeroprojeto", 8, Regra::R8, Forma::Traco, Checagem::Numero},
    {"RT", "Rateio", "numerorateio", 8, Regra::R8, Forma::Traco, Checagem::Auxiliar},
    {"DT", "Distribuir", "numerodistribuir", 8, Regra::R8, Forma::Traco, Checagem::Auxiliar},
    {"DC", "NumDocumento", "numeronumdocumento", 8, Regra::R8, Forma::Traco, Checagem::Nenhuma},
    // An apportionment's code groups its shares, which go under the rules'
    // companies: drawn per company, it is checked against every group so two
    // companies' apportionments never share one.
    {"RTA", "RateioAutomatico", "numerorateioautomatico", 5, Regra::R5, Forma::TracoCurto, Checagem::Auxiliar},
    {"DOC", "doc", "numerodoc", 5, Regra::R5, Forma::TracoCurto, Checagem::Auxiliar},
    {"CO", "cobranca", "numeroCobranca", 8, Regra::R8, Forma::Cobranca, Checagem::Nenhuma},
    {"PV", "Prevenda", "numeroprevenda", 10, Regra::R10, Forma::Junta, Checagem::Padrao},
    {"DAV", "dav", "numerodav", 10, Regra::R10, Forma::Junta, Checagem::Padrao},
    {"NFE", "NumNotaFiscalEletronica", "NumNotaFiscalEletronica", 6, Regra::Nenhuma, Forma::Fiscal, Checagem::NFe},
    {"NFCE", "NumNotaFiscalConsumidorEletronica", "NumNotaFiscalConsumidorEletronica", 6, Regra::Nenhuma, Forma::Fiscal,
     Checagem::NFCe},
    // A note's number is kept in nf of its movement, never in Numero (which holds
    // the movement's own "VN-..."): that is where a number already used is.
    {"NFES", "NumNotaFiscalEletronicaServico", "NumNotaFiscalEletronicaServico", 6, Regra::Nenhuma, Forma::Fiscal,
     Checagem::NotaFiscal},
    {"NFP", "NumNotaFiscal", "NumNotaFiscal", 6, Regra::Nenhuma, Forma::Fiscal, Checagem::NotaFiscal},
    {"NFS", "NumNotaFiscalServico", "NumNotaFiscalServico", 6, Regra::Nenhuma, Forma::Fiscal, Checagem::NotaFiscal},
    // An RPS is kept in rps of the header of the movement it was drawn for, a
    // sale, a service order or a production, or of their history once archived:
    // all of them are looked in, whatever table the caller names.
    {"RPS", "rps", "numerorps", 6, Regra::Nenhuma, Forma::Fiscal, Checagem::Rps},
    {"MDFE", "NumMDFe", "NumMDFe", 8, Regra::Nenhuma, Forma::Fiscal, Checagem::Manifesto},
    {"CTE", "NumCTe", "NumCTe", 8, Regra::Nenhuma, Forma::Fiscal, Checagem::Conhecimento},
};
const TipoDocumento Pesquisa{"", "pesquisa", "NumeroPesquisa", 8, Regra::Nenhuma, Forma::Pesquisa, Checagem::Nenhuma};
const TipoDocumento Contrato{"", "ContratoPelimar", nullptr, 0, Regra::Nenhuma, Forma::Decimal, Checagem::Contrato};

// Draws given up after this many stored duplicates in a row.
constexpr int LimiteDuplicados = 1000;

// The counter after one step, as an SQL expression over its column; a counter
// left below zero starts again from 1 (its step would otherwise go through the
// server's unsigned LAST_INSERT_ID and come back beyond the column).
QString avanca(const QString& coluna, Regra regra, bool zeroReinicia) {
  const QString n = QStringLiteral("(greatest(coalesce(%1,0),0)+1)").arg(coluna);
  qint64 limite = 0;
  switch (regra) {
    case Regra::R5:
      limite = 99999;
      break;
    case Regra::R8:
      limite = 99999999;
      break;
    case Regra::R10:
      limite = 9999999999LL;
      break;
    case Regra::Nenhuma:
      return n;
  }
  const QString zero = zeroReinicia && regra != Regra::R5 ? QStringLiteral(" or %1=0").arg(n) : QString();
  return QStringLiteral("if(%1>%2%3,1,%1)").arg(n, QString::number(limite), zero);
}

QString forma(const TipoDocumento& t, const QString& tipo, qint64 n, int digitos, const QString& sufixo) {
  switch (t.Formato) {
    case Forma::Traco:
      return tipo + u'-' + CompletaZeros(n, 8) + u'/' + sufixo;
    case Forma::TracoCurto:
      return tipo + u'-' + CompletaZeros(n, 5) + u'/' + sufixo;
    case Forma::Fiscal:
      return CompletaZeros(n, digitos);
    case Forma::Junta:
      return tipo + CompletaZeros(n, 10);
    case Forma::Cobranca:
      return u'-' + CompletaZeros(n, 8);
    case Forma::Decimal:
      return QString::number(n);
    case Forma::Pesquisa:
      return QStringLiteral("PESQ-") + CompletaZeros(n, 8) + u'/' + sufixo;
  }
  return {};
}

// True when the connection answers the select with a row; a failing select
// counts as no row and sets *erro. Its ":name" placeholders take the texts of
// Parametros. Inside a transaction of the caller's, a conflict is that
// transaction's: it goes up with its code, so that the whole transaction runs
// again.
bool temLinha(TZConnection* c, const QString& sql, QString* erro, const QList<std::pair<QString, QString>>& Parametros = {}) {
  TZQuery q(c);
  q.SetParamCheck(!Parametros.isEmpty());
  q.SQL.SetText(sql);
  for (const auto& [nome, valor] : Parametros) q.ParamByName(nome)->SetAsString(valor);
  try {
    q.Open();
    return !q.IsEmpty();
  } catch (const EDatabaseError& e) {
    if (ConflitoDaTransacao(c, e)) throw;
    *erro = e.Message() + QStringLiteral(" [") + sql + u']';
    return false;
  }
}

// A fiscal number's column holding the number bound to :semzeros, whatever
// zeros a note's number was written with before it ("77" and "000077" are one
// RPS at the city).
QString mesmoNumeroFiscal(const QString& coluna) {
  return QStringLiteral("trim(leading '0' from trim(%1))=:semzeros").arg(coluna);
}

// Numero without the zeros before it, as mesmoNumeroFiscal compares it.
QString semZerosAEsquerda(const QString& numero) {
  QString semZeros = numero;
  while (semZeros.size() > 1 && semZeros.startsWith(u'0')) semZeros.remove(0, 1);
  return semZeros;
}

// The tables an RPS is kept in, as this database has them: the headers of the
// movements a service invoice is issued for and their history.
QStringList tabelasComRps(TZConnection* c, QString& erro) {
  QStringList r;
  const QList<QStringList> linhas = kvschema::LeSql(
      c,
      QStringLiteral("select lower(table_name) from information_schema.columns where table_schema=database() and "
                     "lower(column_name)='rps' and lower(table_name) in "
                     "('venda','movihst','os','oshst','producao','prodhst') order by 1"),
      &erro);
  for (const QStringList& l : linhas) r << l.value(0);
  return r;
}

// One draw: the counter's statement and the value it left. On its own (outside
// a transaction) a draw that meets another one runs again under the
// transactions' rule; inside one, the conflict is that transaction's.
void sorteiaContador(TZConnection* c, const QString& sorteio, qint64& linhas, qint64& n) {
  const auto sorteia = [&] {
    kv::sql::falhaInjetada(sorteio);
    c->ExecuteDirect(sorteio, linhas);
    if (linhas < 1) return;
    // The value LAST_INSERT_ID(...) set comes back with the update's answer.
    n = c->LastInsertId();
  };
  if (c->InTransaction()) sorteia();
  else RepeteEmConflito(sorteia, QStringLiteral("Contador repetido"));
}

}  // namespace

namespace {

// What a draw of a kind for a company needs: the kind, its counter's column and
// the statement that advances it, the rule it restarts by, the form's width and
// this workstation's suffix.
struct DesenhoSorteio {
  const TipoDocumento* T = nullptr;
  QString Tabela;    // the duplicate check's table, in lower case
  bool NaEmpresa = false;
  int Digitos = 0;
  Regra Restart = Regra::Nenhuma;
  QString Sufixo;
  QString Coluna;    // the counter's column
  QString Onde;      // the counter's row: "update <Onde> set ..."
  QString Sorteio;   // one step of the counter, its value left in LAST_INSERT_ID
};

// The draw of kind Tipo for Empresa, or false with the reason in erro.
bool desenhaSorteio(const SorteioNumero& Quem, const QString& Empresa, const QString& Tipo, const QString& Tabela,
                    DesenhoSorteio& d, QString& erro) {
  TZConnection* Conexao = Quem.Conexao;
  const QString tabela = Tabela.toLower();
  const bool porEmpresa = Quem.MultiEmpresa && !Empresa.isEmpty();

  // The kind and its variants.
  const TipoDocumento* t = nullptr;
  if (!porEmpresa && tabela == u"pesquisa") t = &Pesquisa;
  else if (!porEmpresa && tabela == u"pelcontrato") t = &Contrato;
  for (const TipoDocumento& c : Tipos)
    if (!t && Tipo == QLatin1String(c.Tipo)) t = &c;
  if (!t && porEmpresa && tabela == u"pesquisa") t = &Pesquisa;
  if (!t && porEmpresa && tabela == u"pelcontrato") t = &Contrato;
  if (!t) {
    erro = QStringLiteral("tipo de documento desconhecido [") + Tipo + u']';
    return false;
  }
  QString colunaContador = QLatin1String(t->Contador);
  QString colunaEmpresa = t->Empresa ? QLatin1String(t->Empresa) : QString();
  if (Tabela == u"Producao" && Tipo == u"OR") {
    colunaContador = QStringLiteral("ProducaoOrcamento");
    colunaEmpresa = QStringLiteral("numeroproducaoorcamento");
  } else if (Tabela == u"Producao" && Tipo == u"OC") {
    colunaEmpresa = QStringLiteral("numeroproducaoorcamentocancelado");
  } else if (Tipo == u"AT" && tabela == u"concluid") {
    colunaContador = QStringLiteral("Calimo");
    colunaEmpresa = QStringLiteral("numerocalimo");
  }
  // The contract counter has no company column: it stays network-wide.
  const bool naEmpresa = porEmpresa && !colunaEmpresa.isEmpty();
  int digitos = t->Digitos;
  Regra regra = t->Restart;
  if (naEmpresa && (t->Verifica == Checagem::Manifesto || t->Verifica == Checagem::Conhecimento)) digitos = 6;
  if (naEmpresa && Tipo == u"DC") regra = Regra::Nenhuma;
  if (naEmpresa && t == &Pesquisa) regra = Regra::R8;

  // The table of the duplicate check.
  const bool usaTabela = t->Verifica == Checagem::Padrao || t->Verifica == Checagem::Numero ||
                         t->Verifica == Checagem::Atendimento || t->Verifica == Checagem::Auxiliar ||
                         t->Verifica == Checagem::NotaFiscal;
  if (usaTabela && (tabela.isEmpty() || !kvschema::NomeSimples(tabela))) {
    erro = QStringLiteral("tabela de documentos inválida [") + Tabela + QStringLiteral("] para o tipo ") + Tipo;
    return false;
  }

  // The suffix: this workstation's number, else the two-digit year.
  QString sufixo = Quem.Maquina;
  if (sufixo.isEmpty()) {
    sufixo = AnoTexto(AgoraServidor().Data).right(2);
    QString falha;
    if (!temLinha(Conexao, QStringLiteral("select anoatual from contador where anoatual=") + EntreAspas(sufixo),
                  &falha) &&
        falha.isEmpty())
      ExecutaSqlSemReplicacao(QStringLiteral("update contador set anoatual=") + EntreAspas(sufixo), Conexao, false,
                              true);
  }

  d.T = t;
  d.Tabela = tabela;
  d.NaEmpresa = naEmpresa;
  d.Digitos = digitos;
  d.Restart = regra;
  d.Sufixo = sufixo;
  d.Coluna = naEmpresa ? colunaEmpresa : colunaContador;
  d.Onde = naEmpresa ? QStringLiteral("empresa") : QStringLiteral("contador");
  d.Sorteio = naEmpresa ? QStringLiteral("update empresa set %1=LAST_INSERT_ID(%2) where descricao=%3 order by recno limit 1")
                              .arg(d.Coluna, avanca(d.Coluna, regra, false), EntreAspas(Empresa))
                        : QStringLiteral("update contador set %1=LAST_INSERT_ID(%2) order by recno limit 1")
                              .arg(d.Coluna, avanca(d.Coluna, regra, true));
  return true;
}

}  // namespace

bool DevolveNumeroConexao(const SorteioNumero& Quem, const QString& Empresa, const QString& Tipo,
                          const QString& Tabela, qint64 Numero) {
  if (!Quem.Conexao || Numero < 1) return false;
  DesenhoSorteio d;
  QString erro;
  if (!desenhaSorteio(Quem, Empresa, Tipo, Tabela, d, erro)) return false;
  TZQuery q(Quem.Conexao);
  q.SQL.SetText(QStringLiteral("update %1 set %2=:antes where %2=:numero%3 order by recno limit 1")
                    .arg(d.Onde, d.Coluna,
                         d.NaEmpresa ? QStringLiteral(" and descricao=:empresa") : QString()));
  q.ParamByName(QStringLiteral("antes"))->SetValue(Numero - 1);
  q.ParamByName(QStringLiteral("numero"))->SetValue(Numero);
  if (d.NaEmpresa) q.ParamByName(QStringLiteral("empresa"))->SetValue(Empresa);
  q.ExecSQL();
  return q.RowsAffected() > 0;
}

QString ProximoNumeroConexao(const SorteioNumero& Quem, const QString& Empresa, const QString& Tipo,
                             const QString& Tabela, QString* Erro) {
  TZConnection* Conexao = Quem.Conexao;
  QString erroLocal;
  QString& erro = Erro ? *Erro : erroLocal;
  erro.clear();
  DesenhoSorteio d;
  if (!desenhaSorteio(Quem, Empresa, Tipo, Tabela, d, erro)) return {};
  const TipoDocumento* t = d.T;
  const QString& tabela = d.Tabela;
  const bool naEmpresa = d.NaEmpresa;
  const int digitos = d.Digitos;
  const QString& sufixo = d.Sufixo;
  const QString& sorteio = d.Sorteio;
  QStringList tabelasRps;
  if (t->Verifica == Checagem::Rps) {
    tabelasRps = tabelasComRps(Conexao, erro);
    if (!erro.isEmpty()) return {};
  }

  for (int tentativa = 0; tentativa < LimiteDuplicados; ++tentativa) {
    qint64 n = 0;
    qint64 linhas = 0;
    try {
      sorteiaContador(Conexao, sorteio, linhas, n);
    } catch (const EDatabaseError& e) {
      // Inside a transaction of the caller's the server has undone it: that whole
      // transaction runs again.
      if (ConflitoDaTransacao(Conexao, e)) throw;
      erro = e.Message();
      return {};
    }
    if (linhas < 1) {
      erro = naEmpresa ? QStringLiteral("empresa [") + Empresa + QStringLiteral("] não encontrada na tabela de empresas")
                       : QStringLiteral("tabela contador sem registro");
      return {};
    }
    const QString numero = forma(*t, Tipo, n, digitos, sufixo);

    QString sql;
    const QList<std::pair<QString, QString>> par{{QStringLiteral("empresa"), Empresa},
                                                 {QStringLiteral("numero"), numero},
                                                 {QStringLiteral("prefixo"), numero.left(11)},
                                                 {QStringLiteral("nota"), CompletaZeros(n, 8)},
                                                 {QStringLiteral("semzeros"), semZerosAEsquerda(numero)}};
    switch (t->Verifica) {
      case Checagem::Padrao:
        sql = QStringLiteral("select recno from %1 where Empresa=:empresa and Numero=:numero").arg(tabela);
        break;
      case Checagem::Os:
        // Kind, dash and eight digits, under any workstation's suffix (or none).
        // The first eleven characters compared exactly, then nothing or a "/".
        sql = QStringLiteral(
            "select recno from os where Empresa=:empresa and substring(Numero,1,11)=:prefixo and "
            "(char_length(Numero)=11 or substring(Numero,12,1)='/')");
        break;
      case Checagem::Numero:
      case Checagem::Atendimento:
        sql = QStringLiteral("select recno from %1 where Numero=:numero").arg(tabela);
        break;
      case Checagem::Auxiliar:
        sql = QStringLiteral("select recno from %1 where DocumentoAuxiliar=:numero").arg(tabela);
        break;
      case Checagem::NFe:
      case Checagem::NFCe: {
        // The note is stored in eight digits: "00" and the six drawn, or the
        // number itself once it has more than six.
        const bool nfe = t->Verifica == Checagem::NFe;
        sql = QStringLiteral(
                  "select recno from danfe where notafiscal=:nota and ((danfe is null) or "
                  "(SUBSTRING(danfe, 21, 2)='%1')) and tiponfcnfe='%2'")
                  .arg(nfe ? QStringLiteral("55") : QStringLiteral("65"),
                       nfe ? QStringLiteral("NFE") : QStringLiteral("NFC"));
        if (naEmpresa) sql += QStringLiteral(" and Empresa=:empresa");
        break;
      }
      // Eight digits network-wide, six per company: a note numbered before the
      // numbering changed is found under either.
      case Checagem::Manifesto:
        sql = QStringLiteral("select recno from danfemdfe where empresa=:empresa and ") +
              mesmoNumeroFiscal(QStringLiteral("nf"));
        break;
      case Checagem::Conhecimento:
        sql = QStringLiteral("select recno from danfecte where Empresa=:empresa and ") +
              mesmoNumeroFiscal(QStringLiteral("nf"));
        break;
      case Checagem::Contrato:
        sql = QStringLiteral("select recno from pelcontrato where Contratonumero=:numero");
        break;
      case Checagem::NotaFiscal:
        sql = QStringLiteral("select recno from %1 where Empresa=:empresa and %2")
                  .arg(tabela, mesmoNumeroFiscal(QStringLiteral("nf")));
        break;
      case Checagem::Rps: {
        QStringList partes;
        for (const QString& r : tabelasRps)
          partes << QStringLiteral("(select recno from %1 where Empresa=:empresa and %2 limit 0,1)")
                        .arg(r, mesmoNumeroFiscal(QStringLiteral("rps")));
        if (!partes.isEmpty()) sql = partes.join(QStringLiteral(" union all "));
        break;
      }
      case Checagem::Nenhuma:
        break;
    }
    bool existe = false;
    if (!sql.isEmpty()) {
      // Only the values the statement names are bound.
      QList<std::pair<QString, QString>> usados;
      for (const auto& p : par)
        if (sql.contains(u':' + p.first)) usados.append(p);
      existe = temLinha(Conexao, sql + QStringLiteral(" limit 0,1"), &erro, usados);
      if (!existe && t->Verifica == Checagem::Atendimento && tabela == u"concluid" && erro.isEmpty())
        existe = temLinha(Conexao, QStringLiteral("select recno from atendcli where Numero=:numero limit 0,1"), &erro,
                          {{QStringLiteral("numero"), numero}});
      if (!erro.isEmpty()) return {};
    }
    if (!existe) return numero;
  }
  erro = QStringLiteral("nenhum número livre encontrado em %1 tentativas").arg(LimiteDuplicados);
  return {};
}

bool SorteioEmLancamento(const SorteioNumero& Quem) {
  return ConexaoDoLancamentoAberto() != nullptr || (Quem.Conexao && Quem.Conexao->TransacaoAberta());
}

namespace {

// A draw that failed: logged; told in the counter's window only outside every
// posting.
void avisaSemNumero(const SorteioNumero& Quem, const QString& Tipo, const QString& Detalhe, const QString& Erro) {
  GravaLog(QStringLiteral("Contador"), QStringLiteral("Tipo=") + Tipo + QStringLiteral("  Tabela=") + Detalhe +
                                           QStringLiteral("  ") + Erro);
  if (SorteioEmLancamento(Quem)) return;
  MostraMensagem(Quem.Apelido + QStringLiteral(", não foi possível gerar o número do documento (") + Tipo +
                     QStringLiteral("): ") + Erro + QStringLiteral(" !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

}  // namespace

QString ProximoNumero(const SorteioNumero& Quem, const QString& Empresa, const QString& Tipo, const QString& Tabela,
                      QString* Erro) {
  QString erroLocal;
  QString& erro = Erro ? *Erro : erroLocal;
  const QString numero = ProximoNumeroConexao(Quem, Empresa, Tipo, Tabela, &erro);
  if (numero.isEmpty()) {
    avisaSemNumero(Quem, Tipo, Tabela + QStringLiteral("  Empresa=") + Empresa, erro);
  } else if (Quem.MultiEmpresa && Empresa.isEmpty()) {
    GravaLog(QStringLiteral("Contador Multi Empresa"),
             QStringLiteral("Tipo=") + Tipo + QStringLiteral("  Valor=") + numero);
  }
  return numero;
}

namespace {

// The highest value a counter of the rule reaches before it starts again at 1 (0:
// it never restarts).
qint64 limiteDaRegra(Regra regra) {
  switch (regra) {
    case Regra::R5:
      return 99999;
    case Regra::R8:
      return 99999999;
    case Regra::R10:
      return 9999999999LL;
    case Regra::Nenhuma:
      break;
  }
  return 0;
}

// Quantidade steps of the counter in one statement: the values the steps one at a
// time would give, in their order, or an empty list when the counter stands where
// a step of its own is needed (below zero) or has no row: the caller then draws one
// at a time.
QList<qint64> sorteiaBloco(TZConnection* c, const DesenhoSorteio& d, const QString& Empresa, qint64 Quantidade) {
  const qint64 limite = limiteDaRegra(d.Restart);
  const QString x = QStringLiteral("coalesce(%1,0)").arg(d.Coluna);
  // From zero or above the first step gives 1..limite, and each next one the value
  // after it (limite is followed by 1); the statement leaves the last of them.
  const QString ultimo =
      limite > 0
          ? QStringLiteral("mod(if(%1+1>%2,1,%1+1)-1+%3,%2)+1").arg(x).arg(limite).arg(Quantidade - 1)
          : QStringLiteral("(%1+%2)").arg(x).arg(Quantidade);
  QString sql = QStringLiteral("update %1 set %2=if(%3>=0,LAST_INSERT_ID(%4),if(LAST_INSERT_ID(0),%2,%2))")
                    .arg(d.Onde, d.Coluna, x, ultimo);
  sql += d.NaEmpresa ? QStringLiteral(" where descricao=%1 order by recno limit 1").arg(EntreAspas(Empresa))
                     : QStringLiteral(" order by recno limit 1");
  qint64 linhas = 0, fim = 0;
  sorteiaContador(c, sql, linhas, fim);
  if (linhas < 1 || fim < 1) return {};
  qint64 n = limite > 0 ? ((fim - 1 - (Quantidade - 1)) % limite + limite) % limite + 1 : fim - Quantidade + 1;
  QList<qint64> r;
  r.reserve(Quantidade);
  for (qint64 i = 0; i < Quantidade; ++i) {
    r << n;
    n = limite > 0 && n + 1 > limite ? 1 : n + 1;
  }
  return r;
}

}  // namespace

QStringList ProximosNumerosConexao(const SorteioNumero& Quem, const QStringList& Empresas, const QString& Tipo,
                                   const QString& Tabela, QString* Erro) {
  QString erroLocal;
  QString& erro = Erro ? *Erro : erroLocal;
  erro.clear();
  if (Empresas.isEmpty()) return {};
  const auto umAUm = [&]() -> QStringList {
    QStringList r;
    for (const QString& e : Empresas) {
      const QString n = ProximoNumeroConexao(Quem, e, Tipo, Tabela, &erro);
      if (n.isEmpty()) return {};
      r << n;
    }
    return r;
  };
  DesenhoSorteio d;
  if (!desenhaSorteio(Quem, Empresas.first(), Tipo, Tabela, d, erro)) return {};
  // A kind checked against the stored documents skips the numbers they hold: drawn
  // one at a time.
  if (d.T->Verifica != Checagem::Nenhuma) return umAUm();
  // The documents by counter (one per company when numbered per company), each
  // counter advanced once for all of its documents.
  QHash<QString, QList<qsizetype>> porContador;
  QStringList ordem;
  for (qsizetype i = 0; i < Empresas.size(); ++i) {
    const QString chave = Quem.MultiEmpresa && !Empresas[i].isEmpty() ? Empresas[i] : QString();
    if (!porContador.contains(chave)) ordem << chave;
    porContador[chave] << i;
  }
  QList<QString> resultado(Empresas.size());
  for (const QString& chave : ordem) {
    const QList<qsizetype>& indices = porContador[chave];
    DesenhoSorteio dc;
    if (!desenhaSorteio(Quem, Empresas[indices.first()], Tipo, Tabela, dc, erro)) return {};
    QList<qint64> valores;
    try {
      valores = sorteiaBloco(Quem.Conexao, dc, Empresas[indices.first()], indices.size());
    } catch (const EDatabaseError& e) {
      if (ConflitoDaTransacao(Quem.Conexao, e)) throw;
      erro = e.Message();
      return {};
    }
    for (qsizetype k = 0; k < indices.size(); ++k) {
      QString n;
      if (valores.isEmpty()) {
        n = ProximoNumeroConexao(Quem, Empresas[indices[k]], Tipo, Tabela, &erro);
        if (n.isEmpty()) return {};
      } else {
        n = forma(*dc.T, Tipo, valores[k], dc.Digitos, dc.Sufixo);
      }
      resultado[indices[k]] = n;
    }
  }
  return resultado;
}

QStringList ProximosNumeros(const SorteioNumero& Quem, const QStringList& Empresas, const QString& Tipo,
                            const QString& Tabela, QString* Erro) {
  QString erroLocal;
  QString& erro = Erro ? *Erro : erroLocal;
  const QStringList numeros = ProximosNumerosConexao(Quem, Empresas, Tipo, Tabela, &erro);
  if (numeros.isEmpty() && !Empresas.isEmpty())
    avisaSemNumero(Quem, Tipo, Tabela + QStringLiteral("  Documentos=") + QString::number(Empresas.size()), erro);
  return numeros;
}

QString SqlCriaContadorCodigo() {
  return QStringLiteral("CREATE TABLE IF NOT EXISTS contadorcodigo (nome varchar(130) NOT NULL, ultimo bigint NOT NULL "
                        "DEFAULT 0, PRIMARY KEY (nome))");
}

qint64 ProximoCodigo(TZConnection* Conexao, const QString& Tabela, const QString& Coluna, QString* Erro,
                     const QStringList& AcimaDe) {
  return ProximosCodigos(Conexao, Tabela, Coluna, 1, Erro, AcimaDe);
}

qint64 ProximosCodigos(TZConnection* Conexao, const QString& Tabela, const QString& Coluna, qint64 Quantidade,
                       QString* Erro, const QStringList& AcimaDe) {
  QString erro;
  qint64 n = 0;
  // The highest codes the draw stays above: the register's own and those named.
  QStringList maiores;
  bool nomesValidos = kvschema::NomeSimples(Tabela) && kvschema::NomeSimples(Coluna);
  for (const QString& outra : QStringList{Tabela + u'.' + Coluna} + AcimaDe) {
    const QString t = outra.section(u'.', 0, 0), c = outra.section(u'.', 1);
    nomesValidos = nomesValidos && kvschema::NomeSimples(t) && kvschema::NomeSimples(c);
    maiores << QStringLiteral("coalesce((select max(cast(%1 as signed)) from %2),0)").arg(c, t);
  }
  if (!Conexao || !nomesValidos || Quantidade < 1) {
    erro = QStringLiteral("código de [") + Tabela + u'.' + Coluna + QStringLiteral("] inválido");
  } else {
    const QString nome = Tabela.toLower() + u'.' + Coluna.toLower();
    const auto sorteia = [&] {
      TZQuery q(Conexao);
      q.SQL.SetText(QStringLiteral("insert ignore into contadorcodigo (nome,ultimo) values (:nome,0)"));
      q.ParamByName(QStringLiteral("nome"))->SetAsString(nome);
      kv::sql::falhaInjetada(q.SQL.Text());
      q.ExecSQL();
      q.SQL.SetText(QStringLiteral("update contadorcodigo set ultimo=LAST_INSERT_ID(greatest(ultimo,%1)+:quantos) "
                                   "where nome=:nome")
                        .arg(maiores.join(u',')));
      q.ParamByName(QStringLiteral("quantos"))->SetAsLargeInt(Quantidade);
      q.ParamByName(QStringLiteral("nome"))->SetAsString(nome);
      q.ExecSQL();
      q.SQL.SetText(QStringLiteral("select LAST_INSERT_ID()"));
      q.Open();
      const qint64 ultimo = q.Fields(0)->AsLargeInt();
      n = ultimo > 0 ? ultimo - Quantidade + 1 : 0;
    };
    // Two nodes of a cluster drawing the same code at once: one of them meets the
    // other (a deadlock) and draws again under the transactions' rule; inside a
    // transaction of the caller's the server has undone that transaction, which
    // runs again as a whole.
    const bool dentro = Conexao->InTransaction();
    for (int vez = 0; vez < 2 && n == 0; ++vez) {
      try {
        if (dentro) sorteia();
        else RepeteEmConflito(sorteia, QStringLiteral("Contador repetido"));
        erro.clear();
      } catch (const EDatabaseError& e) {
        if (dentro && ConflitoEntreTransacoes(e)) throw;
        erro = e.Message();
        // A database the structuring run has not reached yet: the counters' table
        // is made here (outside any transaction) and the draw tried again.
        if (dentro || vez > 0 || e.kind() != TDatabaseErrorKind::TableMissing) break;
        try {
          Conexao->ExecuteDirect(SqlCriaContadorCodigo());
        } catch (const EDatabaseError&) {
          break;
        }
      }
    }
  }
  if (Erro) *Erro = erro;
  return n;
}

int NumeraCodigosVazios(TZConnection* Conexao, const QString& Tabela, const QString& Coluna, const QStringList& AcimaDe) {
  if (!Conexao || !kvschema::NomeSimples(Tabela) || !kvschema::NomeSimples(Coluna)) return -1;
  QString erro;
  const QList<QStringList> vazias = kvschema::LeSql(
      Conexao,
      QStringLiteral("select recno from %1 where %2 is null or %2=0 order by recno").arg(Tabela, Coluna), &erro);
  int numeradas = 0;
  for (const QStringList& linha : vazias) {
    if (!erro.isEmpty()) break;
    const qint64 n = ProximoCodigo(Conexao, Tabela, Coluna, &erro, AcimaDe);
    if (n <= 0) break;
    try {
      TZQuery q(Conexao);
      q.SQL.SetText(QStringLiteral("update %1 set %2=:n where recno=:r and (%2 is null or %2=0)").arg(Tabela, Coluna));
      q.ParamByName(QStringLiteral("n"))->SetAsLargeInt(n);
      q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(linha.value(0).toLongLong());
      q.ExecSQL();
      ++numeradas;
    } catch (const EDatabaseError& e) {
      erro = e.Message();
    }
  }
  if (!erro.isEmpty()) {
    GravaLog(QStringLiteral("Contador"), Tabela + u'.' + Coluna + QStringLiteral(" sem número: ") + erro);
    return -1;
  }
  return numeradas;
}

QStringList AcimaDosVendedores(TZConnection* Conexao) {
  if (!kvschema::TemColuna(Conexao, QStringLiteral("revenda"), QStringLiteral("id_revenda"))) return {};
  return {QStringLiteral("revenda.id_revenda")};
}
