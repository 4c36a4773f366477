#include "stock/GrLancamentoSerialRegras.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/CasasDecimais.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

QString nomeTipo(const QString& Tipo) {
  if (Tipo == u"4") return QStringLiteral("Entrada Interna");
  if (Tipo == u"2") return QStringLiteral("Compra");
  if (Tipo == u"F") return QStringLiteral("Compra Consignada");
  if (Tipo == u"7") return QStringLiteral("Devolução Cliente");
  return {};
}

// Runs a statement of the open posting and answers the rows it changed.
qint64 linhasMudadas(const QString& Sql, const ParametrosSql& Parametros, TZConnection* Rede) {
  TZQuery q(Rede);
  q.SQL.Add(Sql);
  for (const ParametroSql& p : Parametros) q.ParamByName(p.Nome)->SetValue(p.Valor);
  q.ExecSQL();
  return q.RowsAffected();
}

// The rows of Tabela that are the item's serials (its document, workstation
// and product; rows written without a company or workstation count too).
const QString kDoItem = QStringLiteral(
    " where (Empresa=:empresa or Empresa='' or Empresa is Null) and Numero=:numero and (maquina=:maquina or "
    "maquina='' or maquina is null) and Codigo=:codigo");
ParametrosSql doItem(const ItemSerial& Item) {
  return {{QStringLiteral("empresa"), Item.Empresa},
          {QStringLiteral("numero"), Item.Numero},
          {QStringLiteral("maquina"), Item.Maquina},
          {QStringLiteral("codigo"), Item.Codigo}};
}

// The forms a key column of a locking statement is looked for in, each an
// equality the index of its table finds (a disjunction of them in one
// statement takes the whole table on a small one, holding every row of every
// document): the value as given, and with SemValor also as written empty and
// without it; an empty value is looked for empty and without it.
QStringList formasDaChave(const QString& Coluna, const QString& Valor, bool SemValor) {
  QStringList r;
  if (!Valor.isEmpty()) r << QStringLiteral("%1=:%1").arg(Coluna);
  if (Valor.isEmpty() || SemValor) r << Coluna + QStringLiteral("=''") << Coluna + QStringLiteral(" is null");
  return r;
}

const QString kIndisponivel =
    QStringLiteral("este número de série não está disponível para venda, ou não pertence a este cadastro!");

}  // namespace

bool TipoSerialEntrada(const QString& Tipo) { return Tipo.size() == 1 && QStringLiteral("247BCF").contains(Tipo); }

namespace {

// The serials an item of Qtde takes: its quantity as a whole number, none
// when it is not one.
int maximoDaQtde(double Qtde) {
  const bool inteira = Qtde >= 0 && Qtde <= 1e9 && Qtde == std::floor(Qtde);
  return inteira ? int(Qtde) : 0;
}

// The item's row of the document as stored now, locked for the open posting
// (still under its number and company, not removed): its quantity; nothing
// when it left the document at another workstation.
std::optional<double> qtdeDoItemTravado(const ItemSerial& Item, TZConnection* Rede) {
  const QList<Registro> guardado =
      registros(QStringLiteral("select recno,qtde from ") + NomeSqlSeguro(Item.TabelaItens) +
                    QStringLiteral(" where recno=:recno and coalesce(numero,'')=:numero and "
                                   "coalesce(empresa,'')=:empresa and coalesce(tipo,'')<>'R' for update"),
                {{QStringLiteral("recno"), Item.RecnoItem},
                 {QStringLiteral("numero"), Item.Numero},
                 {QStringLiteral("empresa"), Item.Empresa}},
                Rede);
  if (guardado.isEmpty()) return std::nullopt;
  return guardado.first().num(QStringLiteral("qtde"));
}

// The serials the product's other lines of the item's document take (their
// whole quantities; removed lines apart, and the goods the customer gave back
// or took in an exchange, whose serials go with the return's own document, as
// the document's sums leave them out): the serials of a document name its
// product, not a line, so a product in several lines holds them against all of
// its lines together (all of them for an item not stored yet). Trava inside a
// posting: the lines held, in their order, the item's own with them (before
// qtdeDoItemTravado takes it again). Antes: those of the lines ahead of the
// item (all of them for an item not stored yet), which take the product's
// serials first, line by line in their order.
struct OutrasLinhas {
  int Todas = 0, Antes = 0;
};
OutrasLinhas seriaisDasOutrasLinhas(const ItemSerial& Item, TZConnection* Rede, bool Trava) {
  OutrasLinhas r;
  if (Item.TabelaItens.isEmpty()) return r;
  const qint64 propria = Item.RecnoItem.isEmpty() ? 0 : Item.RecnoItem.toLongLong();
  // The document's key compared as stored (the index of the document's lines
  // then finds them): a locking read over the whole table would hold every
  // line of every document, another till's sale waiting on it. An empty one
  // is looked for as written empty and as written without it, each read by
  // the index (both in one read take the whole table on a small one).
  for (const QString& numero : formasDaChave(QStringLiteral("numero"), Item.Numero, false))
    for (const QString& empresa : formasDaChave(QStringLiteral("empresa"), Item.Empresa, false)) {
      ParametrosSql parametros{{QStringLiteral("codigo"), Item.Codigo}};
      if (!Item.Numero.isEmpty()) parametros.append({QStringLiteral("numero"), Item.Numero});
      if (!Item.Empresa.isEmpty()) parametros.append({QStringLiteral("empresa"), Item.Empresa});
      for (const Registro& l :
           registros(QStringLiteral("select recno,qtde from ") + NomeSqlSeguro(Item.TabelaItens) +
                         QStringLiteral(" where ") + numero + QStringLiteral(" and ") + empresa +
                         QStringLiteral(" and codigo=:codigo and coalesce(tipo,'') not in ('R','X') and "
                                        "locate('[Troca]',coalesce(detalhada,''))=0 order by recno") +
                         (Trava ? QStringLiteral(" for update") : QString()),
                     parametros, Rede))
        if (l[QStringLiteral("recno")] != Item.RecnoItem) {
          const int n = maximoDaQtde(l.num(QStringLiteral("qtde")));
          r.Todas += n;
          if (propria == 0 || l[QStringLiteral("recno")].toLongLong() < propria) r.Antes += n;
        }
    }
  return r;
}

// The serials of Tabela the item holds as committed now: read once its row is
// held (the posting's first plain read), so it sees what another workstation
// committed before letting the row go.
int seriaisGuardados(const QString& Tabela, const ItemSerial& Item, TZConnection* Rede) {
  return int(registros(QStringLiteral("select count(*) as n from ") + Tabela + kDoItem, doItem(Item), Rede)
                 .value(0)
                 .num(QStringLiteral("n")));
}

void marcaItem(const ItemSerial& Item, const QString& Marca, TZConnection* Rede) {
  ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(Item.TabelaItens) +
                           QStringLiteral(" set converte=:c where recno=:recno"),
                       {{QStringLiteral("c"), Marca}, {QStringLiteral("recno"), Item.RecnoItem}}, Rede);
}

}  // namespace

LancamentoSerial::LancamentoSerial(const SessaoPrograma& Sessao, const ItemSerial& Item)
    : LancamentoSerial(Sessao.Rede, Item) {}

LancamentoSerial::LancamentoSerial(TZConnection* Rede, const ItemSerial& Item) : item_(Item), rede_(Rede) {
  digitada_ = Item.QtdeLida && ComparaNasCasas(*Item.QtdeLida, Item.Qtde, CasasQuantidade) != 0;
  maximo_ = maximoDaQtde(Item.Qtde);
  const OutrasLinhas o = seriaisDasOutrasLinhas(Item, Rede, false);
  outras_ = o.Todas;
  antes_ = o.Antes;
  Recarrega();
}

int SeriaisLancadosDoItem(TZConnection* Rede, const ItemSerial& Item, bool Trava) {
  const QString tabela = TipoSerialEntrada(Item.Tipo) ? QStringLiteral("seriecp") : QStringLiteral("serievn");
  return int(registros(QStringLiteral("select count(*) as n from ") + tabela + kDoItem +
                           (Trava ? QStringLiteral(" lock in share mode") : QString()),
                       doItem(Item), Rede)
                 .value(0)
                 .num(QStringLiteral("n")));
}

int SeriaisDasOutrasLinhasDoItem(TZConnection* Rede, const ItemSerial& Item, bool Trava) {
  return seriaisDasOutrasLinhas(Item, Rede, Trava).Todas;
}

QString RecusaQtdeAbaixoDosSeriais(double Qtde, int Lancados, int OutrasLinhas) {
  if (Lancados <= 0 || maximoDaQtde(Qtde) + OutrasLinhas >= Lancados) return QString();
  return QStringLiteral(", a quantidade [") + FloatToStr(NasCasas(Qtde, CasasQuantidade)) +
         QStringLiteral("] é menor que a de números de série lançados para o produto [") + QString::number(Lancados) +
         QStringLiteral("], exclua os seriais que sobram antes de diminuir a quantidade !!!");
}

QString LancamentoSerial::Tabela() const {
  return Entrada() ? QStringLiteral("seriecp") : QStringLiteral("serievn");
}

void LancamentoSerial::Recarrega() {
  seriais_.clear();
  for (const Registro& r : registros(QStringLiteral("select CodigoBarra from ") + Tabela() + kDoItem +
                                         QStringLiteral(" order by CodigoBarra"),
                                     doItem(item_), rede_))
    seriais_ << r[QStringLiteral("codigobarra")];
}

QString LancamentoSerial::Grava(const QString& CodigoBarra) {
  if (valor(QStringLiteral("select recno from empresa where descricao=") + q(item_.Empresa) +
            QStringLiteral(" limit 0,1"), rede_)
          .isEmpty())
    return QStringLiteral("Empresa [") + item_.Empresa + QStringLiteral("]  não Encontrada !!!");
  QString codigo = CodigoBarra;
  if (DescartarDigitos > 0) codigo = codigo.mid(DescartarDigitos, 30);
  codigo = codigo.trimmed();
  if (codigo.isEmpty()) return QStringLiteral("Não é possível gravar um Código em Branco !!!");
  // An entry refuses a bar code a document of the same kind already holds;
  // with Trava the rows are read under lock, as stored now (the bar code's
  // index range locked, so two entries of it at once meet there).
  const auto jaEntrou = [&](bool Trava) -> QString {
    for (const Registro& r :
         registros(QStringLiteral("select Codigo,Empresa,Numero from seriecp where CodigoBarra=:barra") +
                       (Trava ? QStringLiteral(" for update") : QString()),
                   {{QStringLiteral("barra"), codigo}}, rede_))
      if (r[QStringLiteral("numero")].left(2) == item_.Numero.left(2))
        return QStringLiteral("Este Código de Barra já existe para o produto (") + r[QStringLiteral("codigo")] +
               u' ' + r[QStringLiteral("empresa")] + u' ' + r[QStringLiteral("numero")] + QStringLiteral(") !!!");
    return QString();
  };
  if (Entrada()) {
    if (const QString recusa = jaEntrou(false); !recusa.isEmpty()) return recusa;
  } else if (valor(QStringLiteral("SELECT recno from serie where codigo=") + q(item_.Codigo) +
                   QStringLiteral(" and codigobarra=") + q(codigo) + QStringLiteral(" and empresa=") +
                   q(item_.Empresa), rede_)
                 .isEmpty()) {
    return kIndisponivel;
  }
  // The serials the product would hold in the document with this one, over
  // the item's quantity and its other lines'.
  const auto excede = [&](int Serao) {
    const int maximo = maximo_ + outras_;
    return Serao <= maximo ? QString()
                           : QStringLiteral("A quantidade de Números de Série [") + QString::number(Serao) +
                                 QStringLiteral("] está maior que a quantidade da ") + nomeTipo(item_.Tipo) +
                                 QStringLiteral(" [") + QString::number(maximo) +
                                 QStringLiteral("], Inclusão Abortada !!!");
  };
  // An item of the document is counted against its quantity as stored, in the
  // posting below: another workstation may have changed it since the window
  // opened.
  if (item_.RecnoItem.isEmpty())
    if (const QString recusa = excede(Lancados() + 1); !recusa.isEmpty()) return recusa;
  int resta = RestaDaLinha(maximo_, Lancados() + 1);
  try {
  ExecutaLancamento([&] {
    // The product's lines of the document held first, then the item's row, so
    // serials of it launched at another
    // workstation since the list was read are waited for and counted, and
    // another workstation's entry of the bar code since the check above. An
    // item another workstation deleted since the window opened takes no
    // serial: it would be left on no item, a sale's out of stock for good and
    // an entry's in stock without its goods. Nor does one that left the
    // document meanwhile: removed from it, or gone under another number with
    // its document's cancellation or conversion.
    const OutrasLinhas o = seriaisDasOutrasLinhas(item_, rede_, true);
    outras_ = o.Todas;
    antes_ = o.Antes;
    if (!item_.RecnoItem.isEmpty()) {
      const std::optional<double> guardada = qtdeDoItemTravado(item_, rede_);
      if (!guardada)
        throw ERecusaLancamento(QStringLiteral("O produto [") + item_.Codigo +
                                QStringLiteral("] foi excluído deste documento em outra estação: nada foi gravado !!!"));
      // The quantity as stored now is the one the serials are counted against
      // (and the one the window shows from here on): an item another
      // workstation lowered takes no serial over its new quantity.
      item_.Qtde = qtdeContada(*guardada);
      maximo_ = maximoDaQtde(item_.Qtde);
    }
    if (Entrada())
      if (const QString recusa = jaEntrou(true); !recusa.isEmpty()) throw ERecusaLancamento(recusa);
    // Read once the item's row is held: the posting's first plain read, so it
    // sees what the other workstation committed before letting the row go.
    const int lancados = seriaisGuardados(Tabela(), item_, rede_);
    if (const QString recusa = excede(lancados + 1); !recusa.isEmpty()) throw ERecusaLancamento(recusa);
    resta = RestaDaLinha(maximo_, lancados + 1);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela() +
                             QStringLiteral(" (Empresa,Numero,Maquina,Codigo,CodigoBarra) values "
                                            "(:empresa,:numero,:maquina,:codigo,:barra)"),
                         {{QStringLiteral("empresa"), item_.Empresa},
                          {QStringLiteral("numero"), item_.Numero},
                          {QStringLiteral("maquina"), item_.Maquina},
                          {QStringLiteral("codigo"), item_.Codigo},
                          {QStringLiteral("barra"), codigo}}, rede_);
    if (Entrada()) {
      if (!item_.RecnoItem.isEmpty())
        marcaItem(item_, resta > 0 ? QStringLiteral("R") : QStringLiteral("G"), rede_);
      ExecutaSqlLancamento(
          QStringLiteral("insert into serie (empresa,codigo,codigobarra,numero) select :empresa,:codigo,:barra,:numero "
                         "from dual where not exists (select recno from serie where empresa=:empresa2 and "
                         "codigo=:codigo2 and codigobarra=:barra2)"),
          {{QStringLiteral("empresa"), item_.Empresa},
           {QStringLiteral("codigo"), item_.Codigo},
           {QStringLiteral("barra"), codigo},
           {QStringLiteral("numero"), item_.Numero},
           {QStringLiteral("empresa2"), item_.Empresa},
           {QStringLiteral("codigo2"), item_.Codigo},
           {QStringLiteral("barra2"), codigo}}, rede_);
    } else {
      // The serial is claimed: one row of serie must go, or another till sold
      // it first and this launch is undone.
      const qint64 foram = linhasMudadas(
          QStringLiteral("delete from serie where codigo=:codigo and codigobarra=:barra and empresa=:empresa limit 1"),
          {{QStringLiteral("codigo"), item_.Codigo},
           {QStringLiteral("barra"), codigo},
           {QStringLiteral("empresa"), item_.Empresa}}, rede_);
      if (foram != 1) Abort();
    }
  }, rede_);
  } catch (const EAbort&) {
    // Rolled back: the serial went to another document meanwhile.
    Recarrega();
    return kIndisponivel;
  } catch (const ERecusaLancamento& e) {
    Recarrega();
    return e.mensagem();
  }
  Recarrega();
  return {};
}

QString LancamentoSerial::Exclui(const QString& CodigoBarra) {
  // A purchase's item is marked by what it holds after the delete: its
  // quantity and serials as stored, its row held first (as the store holds
  // it), not as this window read them (another workstation may have changed
  // the quantity or the serials since).
  const bool marca = item_.Tipo == u"2" && !item_.RecnoItem.isEmpty();
  bool foi = true, vendido = false;
  ExecutaLancamento([&] {
    vendido = false;
    std::optional<double> guardada;
    int antes = 0;
    if (marca) {
      antes = seriaisDasOutrasLinhas(item_, rede_, true).Antes;
      guardada = qtdeDoItemTravado(item_, rede_);
    }
    // An entry's serial that left the stock by a sale (at another workstation
    // too, since the list was read) keeps its entry: the sale's undoing gives it
    // back by it.
    if (Entrada()) {
      const ParametrosSql chave{{QStringLiteral("empresa"), item_.Empresa},
                                {QStringLiteral("codigo"), item_.Codigo},
                                {QStringLiteral("barra"), CodigoBarra}};
      const bool emEstoque =
          !registros(QStringLiteral("select recno from serie where empresa=:empresa and codigo=:codigo and "
                                    "codigobarra=:barra limit 1 for update"),
                     chave, rede_)
               .isEmpty();
      vendido = !emEstoque && !registros(QStringLiteral("select recno from serievn where empresa=:empresa and "
                                                        "codigo=:codigo and codigobarra=:barra limit 1 "
                                                        "lock in share mode"),
                                         chave, rede_)
                                   .isEmpty();
      if (vendido) return;
    }
    // A sold serial's row, read before it goes: a sale written after it (the
    // serial returned and sold again) holds the serial, which stays sold.
    // The serial's rows are found by their index, one form of the company at a
    // time (the rows written without one count too), and only they are held.
    const QStringList formasEmpresa = formasDaChave(QStringLiteral("Empresa"), item_.Empresa, true);
    const auto chaveDaForma = [&](const QString& Forma) {
      ParametrosSql c{{QStringLiteral("barra"), CodigoBarra},
                      {QStringLiteral("codigo"), item_.Codigo},
                      {QStringLiteral("numero"), item_.Numero}};
      if (Forma.contains(u':')) c.append({QStringLiteral("Empresa"), item_.Empresa});
      return c;
    };
    QString recnoVenda;
    if (!Entrada())
      for (const QString& forma : formasEmpresa)
        for (const Registro& l :
             registros(QStringLiteral("select recno from serievn where CodigoBarra=:barra and Codigo=:codigo and "
                                      "Numero=:numero and ") +
                           forma + QStringLiteral(" for update"),
                       chaveDaForma(forma), rede_))
          if (recnoVenda.isEmpty() || l[QStringLiteral("recno")].toLongLong() > recnoVenda.toLongLong())
            recnoVenda = l[QStringLiteral("recno")];
    // On hand by this entry, read before its record goes: under its number,
    // or under a sale's number that sale's deleted item gave it back under.
    const bool pelaEntrada =
        Entrada() && SerialEmEstoquePelaEntrada(rede_, item_.Empresa, item_.Numero, item_.Codigo, CodigoBarra);
    // Only the row this window listed is taken away: another workstation may
    // have deleted it since (and the serial gone to another document after it).
    qint64 tiradas = 0;
    for (const QString& forma : formasEmpresa)
      tiradas += linhasMudadas(QStringLiteral("delete from ") + Tabela() +
                                   QStringLiteral(" where CodigoBarra=:barra and Codigo=:codigo and Numero=:numero and ") +
                                   forma,
                               chaveDaForma(forma), rede_);
    foi = tiradas > 0;
    if (!foi) return;
    if (Entrada()) {
      ExecutaSqlLancamento(
          QStringLiteral("delete from serie where empresa=:empresa and codigobarra=:barra and numero=:numero"),
          {{QStringLiteral("empresa"), item_.Empresa},
           {QStringLiteral("barra"), CodigoBarra},
           {QStringLiteral("numero"), item_.Numero}}, rede_);
      if (pelaEntrada)
        ExecutaSqlLancamento(
            QStringLiteral("delete from serie where empresa=:empresa and codigo=:codigo and codigobarra=:barra"),
            {{QStringLiteral("empresa"), item_.Empresa},
             {QStringLiteral("codigo"), item_.Codigo},
             {QStringLiteral("barra"), CodigoBarra}}, rede_);
      if (guardada) {
        item_.Qtde = qtdeContada(*guardada);
        maximo_ = maximoDaQtde(item_.Qtde);
        antes_ = antes;
        const int resta = RestaDaLinha(maximo_, seriaisGuardados(Tabela(), item_, rede_));
        marcaItem(item_, resta > 0 ? QStringLiteral("R") : QStringLiteral("G"), rede_);
      }
    } else {
      // The sold serial comes back once, with the product's own entry document.
      if (!SerialVendidoDepois(rede_, item_.Empresa, item_.Codigo, CodigoBarra, recnoVenda))
        DevolveSerialAoEstoque(rede_, item_.Empresa, item_.Codigo, CodigoBarra);
    }
  }, rede_);
  Recarrega();
  if (vendido)
    return QStringLiteral("O número de série [") + CodigoBarra +
           QStringLiteral("] já foi vendido e não está mais em estoque: nada foi excluído !!!");
  if (foi) return {};
  return QStringLiteral("O número de série [") + CodigoBarra +
         QStringLiteral("] foi excluído deste documento em outra estação: nada foi excluído !!!");
}

bool LancamentoSerial::PodeFechar() const {
  const bool parcial = ConfigRedeAtiva(QStringLiteral("movserieparcial"), QString(), rede_) &&
                       (item_.Tipo == u"2" || item_.Tipo == u"4");
  if (parcial) return true;
  // What the document's item still lacks as stored now: another workstation
  // may have changed its quantity or its serials since the window read them.
  if (!item_.RecnoItem.isEmpty() && !item_.TabelaItens.isEmpty()) {
    int resta = Resta();
    ExecutaLancamento([&] {
      // The lines ahead as stored now too (held before the item, in their
      // order): another workstation may have raised one, which then takes
      // more of the product's serials.
      const int antes = seriaisDasOutrasLinhas(item_, rede_, true).Antes;
      if (const std::optional<double> guardada = qtdeDoItemTravado(item_, rede_))
        resta = RestaDaLinha(maximoDaQtde(qtdeContada(*guardada)), seriaisGuardados(Tabela(), item_, rede_), antes);
    }, rede_);
    return resta <= 0;
  }
  return Resta() <= 0;
}

void LancamentoSerial::MarcaItem() const {
  if (item_.RecnoItem.isEmpty() || item_.TabelaItens.isEmpty()) return;
  // By the item's quantity and serials as stored at the close, its row held:
  // another workstation may have changed either since the window read them.
  ExecutaLancamento([&] {
    const int antes = seriaisDasOutrasLinhas(item_, rede_, true).Antes;
    const std::optional<double> guardada = qtdeDoItemTravado(item_, rede_);
    if (!guardada) return;
    const int resta =
        RestaDaLinha(maximoDaQtde(qtdeContada(*guardada)), seriaisGuardados(Tabela(), item_, rede_), antes);
    marcaItem(item_, resta > 0 ? QStringLiteral("R") : QStringLiteral("G"), rede_);
  }, rede_);
}

QStringList DesfazSeriaisLancados(TZConnection* Rede, const ItemSerial& Item, const QStringList& Antes) {
  LancamentoSerial l(Rede, Item);
  QStringList recusas;
  for (const QString& s : QStringList(l.Seriais())) {
    if (Antes.contains(s)) continue;
    if (const QString recusa = l.Exclui(s); !recusa.isEmpty()) recusas << recusa;
  }
  return recusas;
}

QString SugestaoSerial(int* Tamanho) {
  const QString ultimo = valor(QStringLiteral("select codigobarra from seriecp order by codigobarra desc limit 0,1"))
                             .trimmed();
  if (ultimo.isEmpty()) {
    if (Tamanho) *Tamanho = 6;
    return QStringLiteral("000001");
  }
  const int tamanho = int(ultimo.size());
  if (Tamanho) *Tamanho = tamanho;
  bool ok = false;
  const qint64 n = ultimo.toLongLong(&ok);
  return QString::number((ok ? n : 0) + 1).rightJustified(tamanho, u'0');
}

QStringList SequenciaSerial(const QString& Inicio, int Qtde, int Tamanho) {
  QStringList r;
  const qint64 inicio = Inicio.trimmed().toLongLong();
  for (int i = 0; i < Qtde; ++i) {
    const QString n = QString::number(inicio + i);
    r << (Tamanho > 0 ? n.rightJustified(Tamanho, u'0') : n);
  }
  return r;
}

SequenciaDigitada LeSequenciaSerial(const QString& Inicio, const QString& Qtde, const QString& Tamanho,
                                    const QString& Usuario) {
  SequenciaDigitada r;
  LimitesNumero limites;
  limites.Casas = 0;
  limites.Maximo = 99999;
  const NumeroDigitado qtde = LeNumeroDigitado(Qtde, limites);
  if (!qtde.Valido || qtde.Valor < 1) {
    NumeroDigitado n = qtde;
    if (n.Valido) n.Motivo = QStringLiteral("tem que ser maior que zero");
    r.Recusa = TextoNumeroRecusado(Usuario, QStringLiteral("Qtde"), n);
    r.Campo = QStringLiteral("QtdeRequerida");
    return r;
  }
  limites.Maximo = 18;
  const NumeroDigitado tamanho = LeNumeroDigitado(Tamanho.trimmed().isEmpty() ? QStringLiteral("0") : Tamanho, limites);
  if (!tamanho.Valido) {
    r.Recusa = TextoNumeroRecusado(Usuario, QStringLiteral("Tamanho"), tamanho);
    r.Campo = QStringLiteral("TamanhoSerial");
    return r;
  }
  static const QRegularExpression digitos(QStringLiteral("^\\d{1,18}$"));
  if (!digitos.match(Inicio.trimmed()).hasMatch()) {
    r.Recusa = Usuario + QStringLiteral(", o campo [Código Inicial] deve ter só algarismos !!!");
    r.Campo = QStringLiteral("CodigoInicial");
    return r;
  }
  r.Codigos = SequenciaSerial(Inicio, int(qtde.Valor), int(tamanho.Valor));
  return r;
}

QString SemProdutoSerialTexto(const QString& Usuario) {
  return Usuario + QStringLiteral(", necessário focar o produto que irá lançar os seriais !!!");
}
QString PerguntaAbortarSeriais(const QString& Usuario) {
  return Usuario + QStringLiteral(" ainda existem seriais a serem lançados, deseja abortar o lançamento?");
}
QString PerguntaExcluirSerial(const QString& Usuario) {
  return Usuario + QStringLiteral(", deseja excluir este registro ?");
}
QString TituloSeriaisEstoque(int Quantidade) {
  return QStringLiteral("Produtos associados = ") + QString::number(Quantidade);
}
QString SqlSeriaisEstoque(const QString& Empresa, const QString& Codigo) {
  return QStringLiteral("select * from serie where empresa=") + EntreAspas(Empresa) + QStringLiteral(" and codigo=") +
         EntreAspas(Codigo) + QStringLiteral(" order by empresa,codigo,codigobarra");
}
