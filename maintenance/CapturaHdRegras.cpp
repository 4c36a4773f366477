#include "maintenance/CapturaHdRegras.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariant>
#include <memory>
#include <set>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/EstatisticasCarga.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/KvArquivoTabela.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "maintenance/IntercambioRegras.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoLote.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvZip.h"

namespace kv::capturahd {

const char* const kCapturaOcupada =
    "Outra estação está capturando dados neste momento, aguarde o fim da captura e tente novamente !!!";

namespace {

const char* const kItemEstoque = "Cadastro de Estoque";
const char* const kItemPrecos = "Produtos com Alterações Cadastrais";
const char* const kItemCaixa = "Movimento do Frente de Caixa";
const char* const kItemCliente = "Cliente";
const char* const kItemDanfe = "Danfe";
const char* const kItemFornec = "Fornecedor";
const char* const kItemFinanceiro = "Movimento Financeiro";
const char* const kItemLog = "Log de Atividades";
const char* const kItemOs = "Ordem de Serviço e Orçamento";
const char* const kItemApurado = "Apuração de Caixa";
const char* const kItemEntrada = "Movimento de Estoque ( Entrada Interna + Compra )";
const char* const kItemMovimento = "Movimento de Estoque";

QString textoCaptura(const char* t) { return QString::fromUtf8(t); }

// The tables of an item, in the order their archives are looked for.
QStringList tabelasDoItem(const QString& Item, const QDate& Inicio) {
  const struct {
    const char* item;
    std::initializer_list<const char*> tabelas;
  } mapa[] = {{kItemEstoque, {"estoque"}},   {kItemPrecos, {"precos"}},     {kItemCaixa, {"caixa"}},
              {kItemCliente, {"cliente"}},   {kItemDanfe, {"danfe"}},       {kItemFornec, {"fornec"}},
              {kItemFinanceiro, {"recpag"}}, {kItemOs, {"os", "osdet"}},    {kItemApurado, {"apurado", "apuradodet"}},
              {kItemEntrada, {"venda", "vendadet"}}, {kItemMovimento, {"venda", "vendadet"}}};
  if (Item == textoCaptura(kItemLog)) return {TabelaLogDoMes(Inicio)};
  for (const auto& m : mapa)
    if (Item == textoCaptura(m.item)) {
      QStringList r;
      for (const char* t : m.tabelas) r << QString::fromLatin1(t);
      return r;
    }
  return {};
}

using ParametrosCaptura = QList<std::pair<QString, QVariant>>;

void ligaCaptura(TZQuery& q, const ParametrosCaptura& Parametros) {
  for (const auto& [nome, valor] : Parametros) {
    if (!q.SQL.Text().contains(QRegularExpression(u':' + nome + QStringLiteral("\\b")))) continue;
    if (valor.isNull()) q.ParamByName(nome)->Clear();
    else q.ParamByName(nome)->SetAsString(valor.toString());
  }
}

qint64 executaCaptura(TZConnection& c, const QString& Sql, const ParametrosCaptura& Parametros = {}) {
  TZQuery q(&c);
  q.SQL.SetText(Sql);
  ligaCaptura(q, Parametros);
  q.ExecSQL();
  return q.RowsAffected();
}

// Every row of a select, each as its columns' values.
QList<QVariantList> linhasCaptura(TZConnection& c, const QString& Sql, const ParametrosCaptura& Parametros = {}) {
  TZQuery q(&c);
  q.SQL.SetText(Sql);
  ligaCaptura(q, Parametros);
  q.Open();
  QList<QVariantList> r;
  for (q.First(); !q.Eof(); q.Next()) {
    QVariantList l;
    for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i)->Value();
    r << l;
  }
  return r;
}

bool algumaLinha(TZConnection& c, const QString& Sql, const ParametrosCaptura& Parametros) {
  return !linhasCaptura(c, Sql + QStringLiteral(" limit 1"), Parametros).isEmpty();
}

QString nomeCompleto(const QString& Banco, const QString& Tabela) {
  return IdentificadorSql(Banco) + u'.' + IdentificadorSql(Tabela);
}

QStringList colunasDaTabela(TZConnection& c, const QString& Banco, const QString& Tabela) {
  QStringList r;
  for (const QVariantList& l : linhasCaptura(c,
                                             QStringLiteral("select lower(column_name) from information_schema.columns "
                                                            "where table_schema=:b and table_name=:t order by "
                                                            "ordinal_position"),
                                             {{QStringLiteral("b"), Banco}, {QStringLiteral("t"), Tabela}}))
    r << l.value(0).toString();
  return r;
}

QString textoDaFalha(const std::exception& e) {
  if (const auto* b = dynamic_cast<const EDatabaseError*>(&e)) return b->Message();
  if (const auto* k = dynamic_cast<const EKvErro*>(&e)) return k->mensagem();
  return QString::fromUtf8(e.what());
}

// The named lock of the capture database, held by the run's own connection.
QString nomeTravaCaptura(const QString& Banco) { return QStringLiteral("kelvor-") + Banco; }

class Captura {
public:
  Captura(TZConnection& Rede, const PedidoCaptura& P, const AcompanhaCaptura& A)
      : rede_(Rede), p_(P), a_(A), banco_(Rede.Database()), lg_(TabelaLogDoMes(P.Inicio)) {
    par_ = {{QStringLiteral("c"), P.Empresa},
            {QStringLiteral("ini"), P.Inicio.toString(Qt::ISODate)},
            {QStringLiteral("fim"), P.Fim.toString(Qt::ISODate)},
            // The first day from its midnight: a log line or a sale of 00:00:00 is of the period.
            {QStringLiteral("ini1"), QString(P.Inicio.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"))},
            {QStringLiteral("fim1"), QString(P.Fim.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"))}};
  }
  ~Captura() {
    // The captured tables are dropped and the lock given back, however the run ends.
    for (const QString& t : carregadas_) {
      try {
        rede_.ExecuteDirect(QStringLiteral("drop table if exists ") + nomeCompleto(p_.Banco, t));
      } catch (...) {
      }
    }
    if (travada_) {
      try {
        executaCaptura(cap_, QStringLiteral("do release_lock(:n)"), {{QStringLiteral("n"), nomeTravaCaptura(p_.Banco)}});
      } catch (...) {
      }
    }
    cap_.Disconnect();
  }

  void prepara() {
    rede_.ExecuteDirect(QStringLiteral("create database if not exists ") + IdentificadorSql(p_.Banco));
    cap_.Assign(rede_);
    cap_.SetDatabase(p_.Banco);
    const QVariantList r = linhasCaptura(cap_, QStringLiteral("select coalesce(get_lock(:n,0),-1)"),
                                         {{QStringLiteral("n"), nomeTravaCaptura(p_.Banco)}})
                               .value(0);
    if (r.value(0).toInt() != 1) throw ECapturaOcupada(textoCaptura(kCapturaOcupada));
    travada_ = true;
    // Tables a run that ended abruptly left behind are dropped first.
    for (const QVariantList& l : linhasCaptura(rede_,
                                               QStringLiteral("select table_name from information_schema.tables "
                                                              "where table_schema=:b"),
                                               {{QStringLiteral("b"), p_.Banco}}))
      rede_.ExecuteDirect(QStringLiteral("drop table if exists ") + k(l.value(0).toString()));
    // The movement items mark their products in their transactions: the table
    // is made before, since its creation would end one.
    for (const char* item : {kItemOs, kItemEntrada, kItemMovimento})
      if (p_.Itens.contains(textoCaptura(item))) {
        kv::intercambio::CriaRecontagemPendente(rede_);
        break;
      }
  }

  void executa() {
    // The fixed order of processing, whatever the order of the ticks.
    const std::pair<const char*, void (Captura::*)()> ordem[] = {
        {kItemEstoque, &Captura::estoque},   {kItemPrecos, &Captura::precos},
        {kItemCaixa, &Captura::caixa},       {kItemCliente, &Captura::cliente},
        {kItemDanfe, &Captura::danfe},       {kItemFornec, &Captura::fornec},
        {kItemFinanceiro, &Captura::financeiro}, {kItemLog, &Captura::log},
        {kItemOs, &Captura::os},             {kItemApurado, &Captura::apurado},
        {kItemEntrada, &Captura::entrada},   {kItemMovimento, &Captura::movimento}};
    QStringList carregadas;  // the tables of the items captured
    for (const auto& [item, corpo] : ordem) {
      item_ = textoCaptura(item);
      if (!p_.Itens.contains(item_)) continue;
      arquivos_.clear();
      bool todos = true;
      const QStringList tabelas = tabelasDoItem(item_, p_.Inicio);
      for (const QString& t : tabelas) {
        const QString a = AchaArquivo(p_.PastaLocal, t + QStringLiteral(".zip"));
        if (a.isEmpty()) todos = false;
        arquivos_ << a;
      }
      if (!todos) continue;  // the tick check warned ahead
      relogio_.start();
      try {
        (this->*corpo)();
        carregadas << tabelas;
        // The item's archives are consumed, also after an empty probe.
        for (const QString& a : arquivos_) QFile::remove(a);
      } catch (const std::exception& e) {
        try {
          if (rede_.InTransaction()) rede_.Rollback();
        } catch (...) {
        }
        alerta(QString());
        const QString texto = item_ + QStringLiteral(": ") + textoDaFalha(e);
        r_.Falhas << texto;
        registra(QStringLiteral("Capturar HD"), QStringLiteral("Falha, nada foi alterado, Captura da Empresa=") +
                                                   p_.Empresa + periodoTexto() + QStringLiteral(" Arquivo [") + item_ +
                                                   QStringLiteral("]: ") + textoDaFalha(e));
        if (a_.Falha)
          a_.Falha(QStringLiteral("Não foi possível capturar [") + item_ + QStringLiteral("] da empresa [") +
                   p_.Empresa + QStringLiteral("], nada foi alterado: ") + textoDaFalha(e) + QStringLiteral(" !!!"));
      }
    }
    alerta(QString());
    // The first reads after the capture use the captured tables' indexes.
    AtualizaEstatisticas(rede_, carregadas);
  }

  ResultadoCaptura resultado() const { return r_; }

private:
  // ---- What every item shares.

  QString periodoTexto() const {
    return QStringLiteral(" Início=") + p_.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Fim=") +
           p_.Fim.toString(QStringLiteral("dd/MM/yyyy"));
  }
  QString inicioTexto(const QString& Rotulo) const {
    return QStringLiteral("Captura da Empresa=") + p_.Empresa + periodoTexto() + QStringLiteral(" Arquivo [") + Rotulo +
           u']';
  }
  QString duracao() const {
    return QStringLiteral(" ( Duração=") + SegundosEmHora(relogio_.elapsed() / 1000) + u')';
  }
  void registra(const QString& Operacao, const QString& Detalhe) {
    if (a_.Registra) a_.Registra(Operacao, Detalhe);
    else GravaLog(Operacao, Detalhe);
  }
  void alerta(const QString& Texto) {
    if (a_.Alerta) a_.Alerta(Texto);
  }
  // The empty entry and, for the items that tell it, the notice.
  void vazio(const QString& Rotulo, const QString& Aviso) {
    r_.Vazios << item_;
    registra(QStringLiteral("Capturar HD"), QStringLiteral("Arquivo Origem Vazio, ") + inicioTexto(Rotulo));
    if (!Aviso.isEmpty() && a_.Vazio) a_.Vazio(Aviso);
  }
  QString avisoVazio(const QString& Arquivo) const {
    return QStringLiteral("Arquivo ") + Arquivo + QStringLiteral(" da empresa [") + p_.Empresa +
           QStringLiteral("] está vazio !!!");
  }

  QString t(const QString& Tabela) const { return nomeCompleto(banco_, Tabela); }
  QString k(const QString& Tabela) const { return nomeCompleto(p_.Banco, Tabela); }

  // Loads the item's archive of Tabela into the capture database: the table made
  // "like" the shared one and filled from the archive's one data file.
  void carrega(const QString& Tabela) {
    const QString zip = AchaArquivo(p_.PastaLocal, Tabela + QStringLiteral(".zip"));
    if (colunasDaTabela(rede_, banco_, Tabela).isEmpty() && !criaTabelaLog(Tabela))
      throw EKvErro(QStringLiteral("a tabela ") + Tabela + QStringLiteral(" não existe nesta instalação"));
    if (!carregadas_.contains(Tabela)) carregadas_ << Tabela;
    rede_.ExecuteDirect(QStringLiteral("drop table if exists ") + k(Tabela));
    rede_.ExecuteDirect(QStringLiteral("create table ") + k(Tabela) + QStringLiteral(" like ") + t(Tabela));
    const std::unique_ptr<QIODevice> membro = AbreMembroUnicoZip(zip, Tabela + QStringLiteral(".tsv"));
    // A column of the other installation that this one does not have (a newer
    // version of the program) has no place here: it is left out and told.
    QStringList fora;
    arquivotabela::SubstituiTabela(cap_, Tabela, *membro, arquivotabela::ColunaSemLugar::Deixa, &fora);
    for (const QString& c : fora) {
      const QString aviso = QStringLiteral("A coluna [") + c + QStringLiteral("] de ") + Tabela +
                            QStringLiteral(".zip não existe na tabela ") + Tabela +
                            QStringLiteral(" desta instalação e ficou de fora; atualize o programa para capturá-la");
      if (!r_.Avisos.contains(aviso)) {
        r_.Avisos << aviso;
        registra(QStringLiteral("Capturar HD"), aviso);
      }
    }
  }
  // The log table of another month, missing here, made like the newest log
  // table present; false when Tabela is no log table or none is present.
  bool criaTabelaLog(const QString& Tabela) {
    if (Tabela != lg_) return false;
    const QString modelo =
        linhasCaptura(rede_,
                      QStringLiteral("select table_name from information_schema.tables where table_schema=:b and "
                                     "table_name regexp '^lg[0-9]{6}$' order by concat(substr(table_name,5,4),"
                                     "substr(table_name,3,2)) desc"),
                      {{QStringLiteral("b"), banco_}})
            .value(0)
            .value(0)
            .toString();
    if (modelo.isEmpty()) return false;
    rede_.ExecuteDirect(QStringLiteral("create table if not exists ") + t(Tabela) + QStringLiteral(" like ") +
                        t(modelo));
    return true;
  }

  // The shared table's columns but the key, which every inserted row takes anew.
  QString colunas(const QString& Tabela) {
    QStringList r;
    const QStringList captura = colunasDaTabela(rede_, p_.Banco, Tabela);
    for (const QString& c : colunasDaTabela(rede_, banco_, Tabela))
      if (c != u"recno" && captura.contains(c)) r << IdentificadorSql(c);
    return r.join(u',');
  }
  // insert into the shared table the captured rows under the condition.
  void insere(const QString& Tabela, const QString& Condicao, const ParametrosCaptura& Extra = {}) {
    const QString cols = colunas(Tabela);
    executaCaptura(rede_,
                   QStringLiteral("insert into ") + t(Tabela) + u'(' + cols + QStringLiteral(") select ") + cols +
                       QStringLiteral(" from ") + k(Tabela) + QStringLiteral(" where ") + Condicao +
                       QStringLiteral(" order by recno"),
                   par_ + Extra);
  }
  bool sonda(const QString& Sql) { return algumaLinha(rede_, Sql, par_); }

  // The item's body in one transaction. One the server undid for a conflict
  // with another workstation (a deadlock, a lock wait given up) runs again
  // whole, as every posting does; each body starts from its own reads, so a
  // second run neither doubles nor loses a row.
  template <typename F>
  void transacao(F&& Corpo) {
    ExecutaLancamento(Corpo, &rede_);
  }

  // An item that replaces rows: its progress text, the start entry, the body in
  // one transaction, the end entry.
  template <typename F>
  void substitui(const QString& Progresso, const QString& Rotulo, F&& Corpo, const QString& RotuloFim = QString(),
                 const QString& Operacao = QStringLiteral("Capturar HD"),
                 const QString& OperacaoFim = QStringLiteral("Capturar HD")) {
    alerta(Progresso);
    registra(Operacao, inicioTexto(Rotulo));
    transacao(Corpo);
    r_.Feitos << item_;
    registra(OperacaoFim, inicioTexto(RotuloFim.isEmpty() ? Rotulo : RotuloFim) + duracao());
    alerta(QString());
  }

  // ---- The items.

  // Replaced by company (and a condition), from one table.
  void porEmpresa(const QString& Tabela, const QString& Condicao, const QString& Sonda, const QString& Progresso,
                  const QString& Rotulo, const QString& Vazio, const std::function<void()>& Depois = {}) {
    carrega(Tabela);
    if (!sonda(QStringLiteral("select 1 from ") + k(Tabela) + QStringLiteral(" where ") + Sonda))
      return vazio(Rotulo, avisoVazio(Vazio));
    substitui(Progresso, Rotulo, [&] {
      executaCaptura(rede_, QStringLiteral("delete from ") + t(Tabela) + QStringLiteral(" where ") + Condicao, par_);
      insere(Tabela, Condicao);
      if (Depois) Depois();
    });
  }

  // The company's closings of the period that came without the marks of what
  // they counted (an installation from before the marks) get them, in the
  // item's transaction.
  void marcaFechamentos() {
    MarcaMovimentosDeFechamentosSemMarca(&rede_, p_.Empresa, p_.Inicio.toString(Qt::ISODate),
                                         p_.Fim.toString(Qt::ISODate));
  }

  void estoque() {
    porEmpresa(QStringLiteral("estoque"), QStringLiteral("empresa=:c"), QStringLiteral("empresa=:c"),
               QStringLiteral("Incorporando Estoque"), QStringLiteral("Estoque"), QStringLiteral("Estoque"));
  }

  // The price changes are added; nothing is deleted first. (The Part's second
  // step, products replaced from the price archive, stays unrun.)
  void precos() {
    carrega(QStringLiteral("precos"));
    if (!sonda(QStringLiteral("select 1 from ") + k(QStringLiteral("precos")) + QStringLiteral(" where empresa=:c")))
      return vazio(QStringLiteral("Alteração de Preços"), avisoVazio(QStringLiteral("Alteração Preços")));
    substitui(QStringLiteral("Incorporando Alteração de Preços"), QStringLiteral("Alteração de Preços"),
              [&] { insere(QStringLiteral("precos"), QStringLiteral("empresa=:c")); });
  }

  void caixa() {
    const QString cond = QStringLiteral("empresa=:c and DataEmissao>=:ini and DataEmissao<=:fim");
    porEmpresa(QStringLiteral("caixa"), cond, cond, QStringLiteral("Incorporando Movimento de Caixa"),
               QStringLiteral("Caixa"), QStringLiteral("Movimento de Caixa"), [this] { marcaFechamentos(); });
  }

  void cliente() {
    carrega(QStringLiteral("cliente"));
    if (!sonda(QStringLiteral("select 1 from ") + k(QStringLiteral("cliente")) + QStringLiteral(" where empresa=:c")))
      return vazio(QStringLiteral("Cliente"), avisoVazio(QStringLiteral("Clientes")));
    // Customers without a trade name are not taken.
    rede_.ExecuteDirect(QStringLiteral("delete from ") + k(QStringLiteral("cliente")) +
                        QStringLiteral(" where fantasia is null"));
    substitui(QStringLiteral("Incorporando Clientes"), QStringLiteral("Clientes"), [&] {
      executaCaptura(rede_, QStringLiteral("delete from ") + t(QStringLiteral("cliente")) +
                                QStringLiteral(" where Empresa=:c"),
                     par_);
      insere(QStringLiteral("cliente"), QStringLiteral("Empresa=:c"));
    });
  }

  // Only the danfe of sales the shared database held in the period before the run.
  void danfe() {
    carrega(QStringLiteral("danfe"));
    const QString venda = QStringLiteral(" (select 1 from ") + t(QStringLiteral("venda")) +
                          QStringLiteral(" v where v.empresa=x.empresa and v.numero=x.numero and v.emissao>=:ini1 "
                                         "and v.emissao<=:fim1 and v.empresa=:c)");
    if (!sonda(QStringLiteral("select 1 from ") + k(QStringLiteral("danfe")) + QStringLiteral(" x where exists") + venda))
      return vazio(QStringLiteral("danfe"), avisoVazio(QStringLiteral("Movimento de danfe")));
    substitui(
        QStringLiteral("Incorporando Dafe"), QStringLiteral("Danfe"),
        [&] {
          executaCaptura(rede_,
                         QStringLiteral("delete d from ") + t(QStringLiteral("danfe")) + QStringLiteral(" d where exists "
                                                                                                  "(select 1 from ") +
                             k(QStringLiteral("danfe")) +
                             QStringLiteral(" x where x.empresa=d.empresa and x.numero=d.numero and exists") + venda +
                             u')',
                         par_);
          const QString cols = colunas(QStringLiteral("danfe"));
          executaCaptura(rede_,
                         QStringLiteral("insert into ") + t(QStringLiteral("danfe")) + u'(' + cols +
                             QStringLiteral(") select ") + cols + QStringLiteral(" from ") + k(QStringLiteral("danfe")) +
                             QStringLiteral(" x where exists") + venda + QStringLiteral(" order by recno"),
                         par_);
        },
        QStringLiteral("danfe"), QStringLiteral("Capturar HD Danfe início"), QStringLiteral("Capturar HD Danfe fim"));
  }

  void fornec() {
    porEmpresa(QStringLiteral("fornec"), QStringLiteral("Empresa=:c"), QStringLiteral("empresa=:c"),
               QStringLiteral("Incorporando Fornecedores"), QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"));
  }

  // Each captured entry of the period is paired with one entry of the shared
  // database of the same document, date, customer and company, present before the
  // item: an unsettled one (valorreal 0) is replaced, a settled one is kept; an
  // entry without a pair is added. Each shared entry pairs once, so the
  // instalments of one document neither multiply nor replace one another.
  void financeiro() {
    carrega(QStringLiteral("recpag"));
    if (!sonda(QStringLiteral("select 1 from ") + k(QStringLiteral("recpag")) + QStringLiteral(" where empresa=:c")))
      return vazio(QStringLiteral("Financeiro"), avisoVazio(QStringLiteral("Financeiro")));
    substitui(QStringLiteral("Incorporando Financeiro"), QStringLiteral("Financeiro"), [&] {
      const QString ultimo =
          linhasCaptura(rede_, QStringLiteral("select coalesce(max(recno),0) from ") + t(QStringLiteral("recpag")))
              .value(0)
              .value(0)
              .toString();
      const QString cols = colunas(QStringLiteral("recpag"));
      std::set<qint64> pareados;
      for (const QVariantList& l :
           linhasCaptura(rede_,
                         QStringLiteral("select recno, trim(Documento), datadocumento, cliente from ") +
                             k(QStringLiteral("recpag")) +
                             QStringLiteral(" where Empresa=:c and datadocumento>=:ini and datadocumento<=:fim "
                                            "order by recno"),
                         par_)) {
        const QList<QVariantList> achados = linhasCaptura(
            rede_,
            QStringLiteral("select recno, coalesce(valorreal,0) from ") + t(QStringLiteral("recpag")) +
                QStringLiteral(" where Documento=:d and datadocumento=:dd and Cliente=:cl and Empresa=:c and "
                               "recno<=:u order by recno"),
            par_ + ParametrosCaptura{{QStringLiteral("d"), l.value(1).toString()},
                                     {QStringLiteral("dd"), l.value(2).toDate().toString(Qt::ISODate)},
                                     {QStringLiteral("cl"), l.value(3)},
                                     {QStringLiteral("u"), ultimo}});
        bool inserir = true;
        for (const QVariantList& a : achados) {
          const qint64 recno = a.value(0).toLongLong();
          if (pareados.count(recno)) continue;
          pareados.insert(recno);
          // Settled here: kept. The read above is the capture's snapshot, so an
          // entry received meanwhile at another workstation is left by the
          // delete, which reads the row as stored, and kept the same way.
          inserir = a.value(1).toDouble() == 0 &&
                    executaCaptura(rede_, QStringLiteral("delete from ") + t(QStringLiteral("recpag")) +
                                              QStringLiteral(" where recno=:r and coalesce(valorreal,0)=0"),
                                   {{QStringLiteral("r"), recno}}) > 0;
          break;
        }
        if (inserir)
          executaCaptura(rede_,
                         QStringLiteral("insert into ") + t(QStringLiteral("recpag")) + u'(' + cols +
                             QStringLiteral(") select ") + cols + QStringLiteral(" from ") +
                             k(QStringLiteral("recpag")) + QStringLiteral(" where recno=:r"),
                         {{QStringLiteral("r"), l.value(0)}});
      }
    });
  }

  void log() {
    carrega(lg_);
    const QString cond = QStringLiteral("empresa=:c and data>=:ini1 and data<=:fim1");
    if (!sonda(QStringLiteral("select 1 from ") + k(lg_) + QStringLiteral(" where empresa=:c")))
      return vazio(lg_, avisoVazio(lg_));
    substitui(QStringLiteral("Incorporando Log [") + lg_ + u']', lg_, [&] {
      executaCaptura(rede_, QStringLiteral("delete from ") + t(lg_) + QStringLiteral(" where ") + cond, par_);
      insere(lg_, cond);
    });
  }

  // Documents and their items: the shared documents of the captured numbers
  // deleted with their items, then the captured ones of the period inserted.
  // The products of both, whose balances change, are marked with the rows: the
  // captured items by their document, as they are inserted, whatever their own
  // date (one added to the document on a later day moves its product too).
  void documentos(const QString& Cab, const QString& Det, const QString& Tipo) {
    const QString cond = QStringLiteral("empresa=:c and data>=:ini and data<=:fim") + Tipo;
    const QString numeros = QStringLiteral(" (select numero from ") + k(Cab) + QStringLiteral(" where ") + cond + u')';
    const QString produtos = QStringLiteral("select codigo from ") + t(Det) +
                             QStringLiteral(" where Empresa=:c and Numero in") + numeros +
                             QStringLiteral(" union select codigo from ") + k(Det) +
                             QStringLiteral(" where Empresa=:c and Numero in") + numeros;
    recontar_.clear();
    for (const QVariantList& l :
         linhasCaptura(rede_,
                       QStringLiteral("select codigo from (") + produtos +
                           QStringLiteral(") p where codigo is not null order by codigo"),
                       par_))
      recontar_ << l.value(0).toString();
    executaCaptura(rede_,
                   QStringLiteral("insert ignore into ") + t(QStringLiteral("recontagempendente")) +
                       QStringLiteral(" (empresa, codigo, filial) select :c, codigo, '' from (") + produtos +
                       QStringLiteral(") p where codigo is not null"),
                   par_);
    executaCaptura(rede_,
                   QStringLiteral("delete from ") + t(Det) + QStringLiteral(" where Empresa=:c and Numero in") + numeros,
                   par_);
    executaCaptura(rede_,
                   QStringLiteral("delete from ") + t(Cab) + QStringLiteral(" where Empresa=:c and Numero in") + numeros,
                   par_);
    insere(Cab, cond);
    // Every item of the captured documents, whatever its own kind: a removed
    // line (R) of a purchase is no purchase line, yet it belongs to the
    // document whose old items were all deleted above.
    insere(Det, QStringLiteral("Empresa=:c and Numero in") + numeros);
  }

  // After the item's commit, the products it marked are unmarked once their
  // recount is done; a recount not done (another held the lock, a statement
  // failed) keeps them marked for the next start, and the user is told.
  void recontaMarcados(const std::function<bool()>& Reconta) {
    bool feita = false;
    try {
      feita = Reconta();
    } catch (const std::exception& e) {
      registra(QStringLiteral("Capturar HD"), QStringLiteral("Contagem de Estoque: ") + textoDaFalha(e));
    }
    if (feita) {
      kv::intercambio::DesmarcaRecontagem(rede_, p_.Empresa, recontar_);
      return;
    }
    r_.Pendentes << QStringLiteral("A contagem do estoque de %1 produto(s) da empresa [%2] não pôde ser feita agora: "
                                   "ela será feita na próxima vez que o programa for aberto.")
                        .arg(QString::number(recontar_.size()), p_.Empresa);
    registra(QStringLiteral("Capturar HD"),
             QStringLiteral("Contagem de Estoque não feita, pendente para a próxima partida, Empresa=") + p_.Empresa);
  }

  // The balances of the products the item changed, in one recount.
  void recontaProdutos() {
    alerta(QStringLiteral("Contando Estoque de [") + p_.Empresa + u']');
    const QString texto = QStringLiteral("Contando Estoque da Empresa=") + p_.Empresa + periodoTexto();
    registra(QStringLiteral("Capturar HD"), texto);
    if (!recontar_.isEmpty()) {
      recontaMarcados([&] { return a_.Reconta && a_.Reconta(recontar_, p_.Empresa); });
      r_.Recontados << recontar_;
    }
    registra(QStringLiteral("Capturar HD"), texto + duracao());
    alerta(QString());
  }

  // Items 9, 11 and 12: the headers first, the items only when they have rows.
  bool movimentoComLinhas(const QString& Cab, const QString& Det, const QString& Tipo) {
    carrega(Cab);
    if (!sonda(QStringLiteral("select 1 from ") + k(Cab) +
               QStringLiteral(" where empresa=:c and data>=:ini and data<=:fim") + Tipo)) {
      r_.Vazios << item_;
      return false;
    }
    carrega(Det);
    return true;
  }

  void os() {
    if (!movimentoComLinhas(QStringLiteral("os"), QStringLiteral("osdet"), QString())) return;
    substitui(QStringLiteral("Incorporando Ordem de Serviço"), QStringLiteral("Ordem de Serviço"),
              [&] { documentos(QStringLiteral("os"), QStringLiteral("osdet"), QString()); });
    recontaProdutos();
  }

  void entrada() {
    const QString tipo = QStringLiteral(" and (tipo=2 or tipo=4)");
    if (!movimentoComLinhas(QStringLiteral("venda"), QStringLiteral("vendadet"), tipo)) return;
    substitui(QStringLiteral("Incorporando Entrada Interna e Compra"), QStringLiteral("Entrada Interna e Compra"),
              [&] { documentos(QStringLiteral("venda"), QStringLiteral("vendadet"), tipo); });
    recontaProdutos();
  }

  void movimento() {
    recontar_.clear();
    if (movimentoComLinhas(QStringLiteral("venda"), QStringLiteral("vendadet"), QString()))
      substitui(QStringLiteral("Incorporando Vendas"), QStringLiteral("Vendas"),
                [&] { documentos(QStringLiteral("venda"), QStringLiteral("vendadet"), QString()); },
                QStringLiteral("Venda"));
    // The full recount, also when the archives held no sale of the company; it
    // covers the products the item marked.
    const QString texto = QStringLiteral("Contando Estoque da Empresa=") + p_.Empresa + periodoTexto();
    registra(QStringLiteral("Capturar HD"), texto);
    if (recontar_.isEmpty()) {
      if (a_.RecontaGeral) a_.RecontaGeral();
    } else {
      recontaMarcados([&] { return a_.RecontaGeral && a_.RecontaGeral(); });
    }
    registra(QStringLiteral("Capturar HD"), texto + duracao());
  }

  // Each captured closing replaces the shared closing of its own key (company,
  // till, operator, day and the start of its shift), with the items of that
  // closing alone (tied to it by the start of the shift): an operator who
  // closed twice in a day keeps both closings, each with its own items. Rows
  // without a shift start keep to the day, as before the shifts were kept.
  void apurado() {
    carrega(QStringLiteral("apurado"));
    carrega(QStringLiteral("apuradodet"));
    const QList<QVariantList> fechamentos =
        linhasCaptura(rede_,
                      QStringLiteral("select recno, operador, data, numerocaixa, "
                                     "date_format(inicioturno,'%Y-%m-%d %H:%i:%s') from ") +
                          k(QStringLiteral("apurado")) +
                          QStringLiteral(" where empresa=:c and data>=:ini and data<=:fim order by recno"),
                      par_);
    if (fechamentos.isEmpty())
      return vazio(QStringLiteral("Apuração de Caixa"), avisoVazio(QStringLiteral("Apuração de Caixa")));
    substitui(QStringLiteral("Incorporando Apuração de Caixa"), QStringLiteral("Apuração de Caixa"), [&] {
      const QString cols = colunas(QStringLiteral("apurado")), colsDet = colunas(QStringLiteral("apuradodet"));
      const QString chave = QStringLiteral(" where operador=:o and data=:d and NumeroCaixa=:n and Empresa=:c and ");
      const QString doFechamento = chave + QStringLiteral("inicioturno<=>:i");
      const QString dosItens = chave + QStringLiteral("datahora<=>:i");
      for (const QVariantList& f : fechamentos) {
        const ParametrosCaptura valores = {{QStringLiteral("o"), f.value(1)},
                                           {QStringLiteral("d"), f.value(2).toDate().toString(Qt::ISODate)},
                                           {QStringLiteral("n"), f.value(3)},
                                           {QStringLiteral("c"), p_.Empresa},
                                           {QStringLiteral("i"), f.value(4)}};
        executaCaptura(rede_, QStringLiteral("delete from ") + t(QStringLiteral("apurado")) + doFechamento, valores);
        executaCaptura(rede_,
                       QStringLiteral("insert into ") + t(QStringLiteral("apurado")) + u'(' + cols +
                           QStringLiteral(") select ") + cols + QStringLiteral(" from ") + k(QStringLiteral("apurado")) +
                           QStringLiteral(" where recno=:r"),
                       {{QStringLiteral("r"), f.value(0)}});
        executaCaptura(rede_, QStringLiteral("delete from ") + t(QStringLiteral("apuradodet")) + dosItens, valores);
        executaCaptura(rede_,
                       QStringLiteral("insert into ") + t(QStringLiteral("apuradodet")) + u'(' + colsDet +
                           QStringLiteral(") select ") + colsDet + QStringLiteral(" from ") +
                           k(QStringLiteral("apuradodet")) + dosItens + QStringLiteral(" order by recno"),
                       valores);
      }
      marcaFechamentos();
    });
  }

  TZConnection& rede_;
  const PedidoCaptura& p_;
  const AcompanhaCaptura& a_;
  const QString banco_, lg_;
  ParametrosCaptura par_;
  TZConnection cap_;
  bool travada_ = false;
  QStringList carregadas_, arquivos_;
  QStringList recontar_;  // the products the current movement item marked
  QString item_;
  QElapsedTimer relogio_;
  ResultadoCaptura r_;
};

}  // namespace

QStringList ItensCaptura() {
  return {textoCaptura(kItemApurado), textoCaptura(kItemEstoque), textoCaptura(kItemCliente), textoCaptura(kItemDanfe), textoCaptura(kItemFornec), textoCaptura(kItemLog), textoCaptura(kItemMovimento),
          textoCaptura(kItemEntrada), textoCaptura(kItemCaixa),   textoCaptura(kItemFinanceiro), textoCaptura(kItemOs), textoCaptura(kItemPrecos)};
}

QString TabelaLogDoMes(const QDate& Data) { return QStringLiteral("lg") + Data.toString(QStringLiteral("MMyyyy")); }

QStringList ArquivosDoItem(const QString& Item, const QDate& Inicio) {
  QStringList r;
  for (const QString& t : tabelasDoItem(Item, Inicio)) r << t + QStringLiteral(".zip");
  return r;
}

QString AchaArquivo(const QString& Pasta, const QString& Arquivo) {
  const QDir d(Pasta);
  for (const QString& n : d.entryList(QDir::Files))
    if (n.compare(Arquivo, Qt::CaseInsensitive) == 0) return d.filePath(n);
  return QString();
}

QString PastaArquivos(const QString& PastaPrograma) { return QDir(PastaPrograma).filePath(QStringLiteral("internet/local")); }

Revisao RevisaMarcas(const QStringList& Marcados, const QString& PastaPrograma, const QDate& Inicio) {
  Revisao r;
  r.Marcados = Marcados;
  const QString pasta = PastaArquivos(PastaPrograma);
  // Unticks Item when one of its archives is missing, telling the first missing.
  const auto exige = [&](const QString& Item, const QStringList& Arquivos, const QStringList& Desmarca) {
    for (const QString& a : Arquivos) {
      if (!AchaArquivo(pasta, a).isEmpty()) continue;
      r.Avisos << QStringLiteral("Não foi encontrado o Arquivo [") + QDir(pasta).filePath(a) +
                      QStringLiteral(" não será possível capturar !!!");
      for (const QString& d : Desmarca) r.Marcados.removeAll(d);
      return;
    }
  };
  const auto marcado = [&](const char* Item) { return r.Marcados.contains(textoCaptura(Item)); };
  for (const char* item : {kItemEstoque, kItemApurado, kItemCliente, kItemFornec, kItemLog, kItemCaixa, kItemFinanceiro, kItemOs})
    if (marcado(item)) exige(textoCaptura(item), ArquivosDoItem(textoCaptura(item), Inicio), {textoCaptura(item)});
  if (marcado(kItemPrecos) && marcado(kItemEstoque)) {
    r.Avisos << QStringLiteral("Não tem sentido capturar [Cadastro de Estoque] e [Produtos com Alteração] pois o "
                               "segunda já está contido no Primeiro !!!");
    r.Marcados.removeAll(textoCaptura(kItemPrecos));
  }
  if (marcado(kItemPrecos)) exige(textoCaptura(kItemPrecos), ArquivosDoItem(textoCaptura(kItemPrecos), Inicio), {textoCaptura(kItemPrecos)});
  if (marcado(kItemEntrada) || marcado(kItemMovimento))
    exige(textoCaptura(kItemMovimento), ArquivosDoItem(textoCaptura(kItemMovimento), Inicio), {textoCaptura(kItemEntrada), textoCaptura(kItemMovimento)});
  if (marcado(kItemEntrada) && marcado(kItemMovimento)) {
    r.Avisos << QStringLiteral("Não é possível ter marcado dois tipos de captura de Movimento escolha apenas (1) !!!");
    r.Marcados.removeAll(textoCaptura(kItemEntrada));
    r.Marcados.removeAll(textoCaptura(kItemMovimento));
  }
  return r;
}

ResultadoCaptura CapturaEmpresa(TZConnection& Rede, const PedidoCaptura& Pedido, const AcompanhaCaptura& Acompanha) {
  Captura c(Rede, Pedido, Acompanha);
  c.prepara();
  c.executa();
  return c.resultado();
}

}  // namespace kv::capturahd
