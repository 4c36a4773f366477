/*
 * Runs the price table and raw-material kit commands and answers small questions about detail rows
 * and their pictures. The functions that write each work as one posting through ExecutaLancamento
 * and throw ERecusaLancamento inside it, so a refusal undoes what the posting had done. The price
 * runs first lock and compare the table's own row when given its recno, then let one SQL statement
 * change the rows on the server. The other functions keep no state and turn names, texts and flags
 * into a result.
 */
#include "tables/TabDetalheRegras.h"

#include "tables/TabelasRegras.h"

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvImagemArquivo.h"
#include "platform/KvSysUtils.h"

#include <QImage>

#include <cmath>

namespace {

// The product rows of a price table, as its detail grid lists them.
const char* const kLinhasDaTabelaPreco = " p.tabelacodigo=:tabela and p.codigo<>''";
// A product whose cost the prices may be made of: none recorded (null) or a cost
// of 0 would price it at nothing, so its row keeps its price.
const char* const kComCusto = " and e.precocusto>0";

// The price table's own row as stored now, held until the run commits: its
// company and its percentage. One another workstation deleted, or whose code it
// changed (the run would reach the products of a code no table holds, or of
// another table), refuses the run.
QStringList linhaDaTabelaTravada(TZConnection* Conexao, qint64 Recno, const QString& TabelaCodigo) {
  // The row is looked up by recno rather than by code, so a code changed meanwhile shows up as a
  // difference and not as a missing row. The for update lock lasts until the transaction ends,
  // which is why callers run this inside ExecutaLancamento. A null percentage is read as 0.
  const auto lida = LinhasComParametros(
      Conexao,
      QStringLiteral("select empresa,coalesce(ajustepercentual,0),tabelacodigo from estoquepreco where recno=:r "
                     "for update"),
      {{QStringLiteral("r"), Recno}});
  if (lida.isEmpty())
    throw ERecusaLancamento(QStringLiteral("a tabela de preço [") + TabelaCodigo.trimmed() +
                            QStringLiteral("] foi excluída em outra estação: nada foi alterado"));
  const QString guardado = lida.first().value(2).trimmed();
  // Both sides are trimmed, so padding is no change: "A1 " on the screen matches "A1" in the row,
  // while "A2" refuses the run.
  if (guardado != TabelaCodigo.trimmed())
    throw ERecusaLancamento(QStringLiteral("o código da tabela de preço [") + TabelaCodigo.trimmed() +
                            QStringLiteral("] foi alterado em outra estação para [") + guardado +
                            QStringLiteral("] desde que a tela o leu: nada foi alterado, atualize a tabela"));
  // Callers read this row by position: 0 is the company, 1 the percentage, 2 the code.
  return lida.first();
}

// The products of the company the table lacks, each once, in one statement.
void importaProdutos(const QString& Empresa, const QString& TabelaCodigo, TZConnection* Conexao) {
  // The not exists test skips what the table already prices, so a second run adds just the
  // products registered since. A null or empty product code fails codigo<>'' and stays out, and
  // group by gives one row where the company's stock holds a code twice. The table code is stored
  // trimmed, the form the price runs search by.
  ExecutaSqlLancamento(
      QStringLiteral("insert into estoquepreco (empresa,tabelacodigo,codigo,preco,menorpreco) "
                     "select e.empresa,:tabela,e.codigo,e.precovenda,e.precominimo from estoque e "
                     "where e.empresa=:empresa and e.codigo<>'' and not exists (select 1 from estoquepreco p "
                     "where p.empresa=:empresap and p.tabelacodigo=:tabelap and p.codigo=e.codigo) "
                     "group by e.codigo order by e.recno"),
      {{QStringLiteral("tabela"), TabelaCodigo.trimmed()},
       {QStringLiteral("empresa"), Empresa},
       {QStringLiteral("empresap"), Empresa},
       {QStringLiteral("tabelap"), TabelaCodigo.trimmed()}},
      Conexao);
}

}  // namespace

// The company is checked first, so with both blank the message is about the company. Text made of
// spaces counts as blank.
RecusaTabelaPreco ConfereTabelaPreco(const QString& Empresa, const QString& TabelaCodigo) {
  if (Empresa.trimmed().isEmpty())
    return {QStringLiteral(", empresa não pode ficar em branco !!!"), QStringLiteral("Empresa")};
  if (TabelaCodigo.trimmed().isEmpty())
    return {QStringLiteral(", código da tabela não pode ficar em branco !!!"), QStringLiteral("TabelaCodigo")};
  return {};
}

void ImportaProdutosTabelaPreco(const QString& Empresa, const QString& TabelaCodigo, TZConnection* Conexao,
                                qint64 RecnoTabela) {
  ExecutaLancamento(
      [&] {
        if (RecnoTabela > 0) {
          // Locking and comparing come before the insert so that the company cannot change between
          // the check and the rows that rely on it. With RecnoTabela at 0 there is no row to
          // compare and the given company is used as it is.
          const QString guardada = linhaDaTabelaTravada(Conexao, RecnoTabela, TabelaCodigo).value(0);
          if (guardada != Empresa)
            throw ERecusaLancamento(QStringLiteral("a empresa da tabela [") + TabelaCodigo.trimmed() +
                                    QStringLiteral("] foi alterada em outra estação de ") + Empresa +
                                    QStringLiteral(" para ") + guardada +
                                    QStringLiteral(" desde que a tela a leu: nenhum produto foi importado, atualize "
                                                   "a tabela e importe novamente"));
        }
        importaProdutos(Empresa, TabelaCodigo, Conexao);
      },
      Conexao);
}


// The new price is computed from the stored one: at 10 percent, 200 becomes 220 with Soma and 180
// without. Repeating the run therefore compounds: 200, 220, 242.
void AjustaPrecoPercentual(const QString& TabelaCodigo, double Percentual, bool Soma, TZConnection* Conexao,
                           qint64 RecnoTabela) {
  ExecutaLancamento(
      [&] {
        // Called for its lock and its refusals; the returned row is not needed, as the percentage
        // comes from the caller.
        if (RecnoTabela > 0) linhaDaTabelaTravada(Conexao, RecnoTabela, TabelaCodigo);
        // The operator is chosen in the text because a sign cannot be a bound parameter; the
        // percentage and the code are bound. The alias p is required by kLinhasDaTabelaPreco,
        // whose codigo<>'' keeps the table's own row out of the update.
        ExecutaSqlLancamento(
            QStringLiteral("update estoquepreco p set p.preco=p.preco") +
                (Soma ? QStringLiteral("+") : QStringLiteral("-")) + QStringLiteral("(:percentual*p.preco/100) where") +
                QLatin1String(kLinhasDaTabelaPreco),
            {{QStringLiteral("percentual"), Percentual}, {QStringLiteral("tabela"), TabelaCodigo.trimmed()}}, Conexao);
      },
      Conexao);
}

// Starts from the cost and not from the current price, so repeating it gives the same result. Cost
// 50 with margin 30 gives (30/100+1)*50 = 65.
void AjustaPrecoMargem(const QString& TabelaCodigo, TZConnection* Conexao, qint64 RecnoTabela) {
  ExecutaLancamento(
      [&] {
        if (RecnoTabela > 0) linhaDaTabelaTravada(Conexao, RecnoTabela, TabelaCodigo);
        // The inner join on code and company drops rows whose product has no stock record, and its
        // alias e is what kComCusto tests. A null margin fails margemlucro>0, so that row keeps
        // its price too.
        ExecutaSqlLancamento(
            QStringLiteral("update estoquepreco p inner join estoque e on p.codigo=e.codigo and p.empresa=e.empresa "
                           "set p.preco=(p.margemlucro/100+1)*e.precocusto where") +
                QLatin1String(kLinhasDaTabelaPreco) + QStringLiteral(" and p.margemlucro>0") +
                QLatin1String(kComCusto),
            {{QStringLiteral("tabela"), TabelaCodigo.trimmed()}}, Conexao);
      },
      Conexao);
}

// One percentage serves the whole table, in place of a margin per row: Ajuste 20 on a cost of 50
// gives 20*50/100+50 = 60.
void AjustaPrecoCusto(const QString& TabelaCodigo, double Ajuste, TZConnection* Conexao, qint64 RecnoTabela) {
  ExecutaLancamento(
      [&] {
        if (RecnoTabela > 0) {
          const double guardado =
              DecimalDoTexto(linhaDaTabelaTravada(Conexao, RecnoTabela, TabelaCodigo).value(1)).value_or(0);
          // The doubles are compared with a tolerance of half a hundredth, as the percentage is
          // handled with two decimals: 12.50 against 12.51 differs by 0.01 and refuses, while a
          // rounding difference far below 0.005 passes.
          if (std::abs(guardado - Ajuste) >= 0.005)
            throw ERecusaLancamento(QStringLiteral("o % de ajuste da tabela [") + TabelaCodigo.trimmed() +
                                    QStringLiteral("] foi alterado em outra estação de ") +
                                    FormatFloat(QStringLiteral("#,##0.00"), Ajuste) + QStringLiteral(" para ") +
                                    FormatFloat(QStringLiteral("#,##0.00"), guardado) +
                                    QStringLiteral(" desde que a tela o leu: nenhum preço foi alterado, atualize a "
                                                   "tabela e confira o percentual"));
        }
        // A product without a cost (no stock row, or none recorded) keeps its
        // price, as the run by margin does: a price of 0 would sell it for nothing.
        ExecutaSqlLancamento(
            QStringLiteral("update estoquepreco p inner join estoque e on p.codigo=e.codigo and p.empresa=e.empresa "
                           "set p.preco=:ajuste*e.precocusto/100+e.precocusto where") +
                QLatin1String(kLinhasDaTabelaPreco) + QLatin1String(kComCusto),
            {{QStringLiteral("ajuste"), Ajuste}, {QStringLiteral("tabela"), TabelaCodigo.trimmed()}}, Conexao);
      },
      Conexao);
}

// Uses the same decimals and ceiling as PercentualAjusteCorrigido but passes false where that one
// passes true, since that one has to read a negative value in order to turn it round.
NumeroDigitado PercentualAjustePreco(const QString& Texto) {
  return LeNumeroDigitado(Texto, LimitesNumero{2, 999999.99, false});
}

QString PercentualAjusteCorrigido(const QString& Texto) {
  const NumeroDigitado n = LeNumeroDigitado(Texto, LimitesNumero{2, 999999.99, true});
  // Text that cannot be read is handed back untouched, so what was typed stays visible and
  // PercentualAjustePreco can still refuse it. Zero and positive values also keep their typed
  // form.
  if (!n.Valido || n.Valor >= 0) return Texto;
  return FormatFloat(QStringLiteral("#,##0.00"), -n.Valor);
}

QString SinalAjusteCorrigido(const QString& Texto) {
  return Texto == u"+" || Texto == u"-" ? Texto : QStringLiteral("+");
}

// A price less 100 percent of itself is 0, so 100 is the first value refused and 99.99 still runs.
// Raising has no upper bound here.
QString RecusaAjustePercentual(double Percentual, bool Soma) {
  if (Soma || Percentual < 100) return {};
  return QStringLiteral(", reduzir os preços em 100% ou mais os deixaria zerados ou negativos: nenhum preço foi "
                        "alterado !!!");
}

void ClonaKitPrima(const QString& Empresa, const QString& Origem, const QString& Destino, TZConnection* Conexao) {
  ExecutaLancamento(
      [&] {
        // The destination product as stored now, held until the copy commits: one
        // another workstation deleted or gave another code since it was picked
        // (its kit going with the new code) would get a kit under a code no
        // product bears. Taken first, as a rename takes the product before its
        // kit's rows.
        if (LinhasComParametros(Conexao,
                                QStringLiteral("select recno from estoque where codigo=:destino and empresa=:empresa "
                                               "limit 1 lock in share mode"),
                                {{QStringLiteral("destino"), Destino}, {QStringLiteral("empresa"), Empresa}})
                .isEmpty())
          throw ERecusaLancamento(QStringLiteral("o produto [") + Destino +
                                  QStringLiteral("] não existe mais no estoque da empresa [") + Empresa +
                                  QStringLiteral("] (foi excluído ou teve o código alterado em outra estação); nada "
                                                 "foi clonado"));
        // Deleting first makes this a replacement and not a merge; items of the old kit would
        // otherwise stay beside the copied ones.
        ExecutaSqlLancamento(QStringLiteral("delete from kitprima where empresa=:empresa and codigoproduto=:destino"),
                             {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("destino"), Destino}}, Conexao);
        // The source's items as stored now: a kit another workstation emptied
        // since the list showed its items (or the destination's own, deleted
        // just above) copies nothing, and the destination keeps its kit.
        const qint64 copiados = ExecutaSqlLancamentoContando(
            QStringLiteral("insert into kitprima (empresa,id_empresa,codigoproduto,codigo,qtde,empresabaixa,"
                           "id_empresabaixa,precocusto) select :empresa,id_empresa,:destino,codigo,qtde,empresabaixa,"
                           "id_empresabaixa,precocusto from kitprima where codigoproduto=:origem and "
                           "empresa=:empresao order by recno"),
            {{QStringLiteral("empresa"), Empresa},
             {QStringLiteral("destino"), Destino},
             {QStringLiteral("origem"), Origem},
             {QStringLiteral("empresao"), Empresa}},
            Conexao);
        // Throwing, rather than returning, is what undoes the delete above and gives the
        // destination its old items back.
        if (copiados <= 0)
          throw ERecusaLancamento(QStringLiteral("o kit do produto [") + Origem +
                                  QStringLiteral("] não tem itens para clonar (foi alterado em outra estação ou é o "
                                                 "próprio destino); o kit do produto [") +
                                  Destino + QStringLiteral("] ficou como estava"));
      },
      Conexao);
}

QStringList CamposEsvaziadosKitPrima(const QString& Campo, bool DoProprioCampo, bool CodigoPreenchido) {
  const QString codigo = QStringLiteral("FtKitPrimaCodigo"), descricao = QStringLiteral("FtKitPrimaDescricao"),
                grupo = QStringLiteral("FtKitPrimaGrupo"), subgrupo = QStringLiteral("FtKitPrimaSubGrupo");
  // A code change that did not come from typing clears nothing. Otherwise, emptying the code
  // because a group was typed could in turn wipe that group.
  if (Campo == codigo) return DoProprioCampo ? QStringList{descricao, grupo, subgrupo} : QStringList{};
  if (Campo == descricao) return CodigoPreenchido ? QStringList{codigo} : QStringList{};
  if (Campo == grupo) return {codigo, descricao, subgrupo};
  if (Campo == subgrupo) return {codigo, descricao, grupo};
  return {};
}

QString RecusaSalvarDetalhe(bool Generico, bool PrincipalVazia) {
  if (!PrincipalVazia) return {};
  return Generico ? QStringLiteral(", tabela principal esta vazia !!!")
                  : QStringLiteral(", preencha primeiro a tabela principal !!!");
}

std::optional<ReferenciaOrganizer> ReferenciaOrganizerDe(const QString& Dados,
                                                         const std::function<QString(const QString&)>& Valor) {
  // Each entry holds the dataset, the prefix, the key column and the column that supplies the
  // text. The recno in brackets is added whatever the key is, so SindicatoDocumento, keyed by
  // numero, gives "Sdc=45[12]" for number 45 in row 12.
  static const struct {
    const char* dados;
    const char* prefixo;
    const char* chave;
    const char* texto;
  } ligacoes[] = {
      {"SindicatoComunicacao", "Com=", "recno", "assunto"},
      {"SindicatoLicitacao", "Lic=", "recno", "empresa"},
      {"SindicatoProcesso", "Prc=", "recno", "empresa"},
      {"SindicatoJuridico", "Jur=", "recno", "empresa"},
      {"SindicatoDocumento", "Sdc=", "numero", "empresa"},
      {"SindicatoDespesa", "Dps=", "recno", "empresa"},
      {"SindicatoTriagem", "Tri=", "recno", "trabalhador"},
      {"SindicatoHomologacao", "Shm=", "recno", "trabalhador"},
      {"SindicatoDsst", "Dss=", "recno", "empresa"},
  };
  for (const auto& l : ligacoes)
    if (Dados.compare(QLatin1String(l.dados), Qt::CaseInsensitive) == 0)
      return ReferenciaOrganizer{QLatin1String(l.prefixo) + Valor(QLatin1String(l.chave)) + u'[' +
                                     Valor(QStringLiteral("recno")) + u']',
                                 Valor(QLatin1String(l.texto))};
  return std::nullopt;
}

QString ColunaImagemLimpa(const QString& Tabela, const QString& Dedicado, bool PaginaTablet) {
  if (Dedicado == u"PetRaca") return QStringLiteral("fotoraca");
  if (Dedicado.compare(QLatin1String("Kit"), Qt::CaseInsensitive) == 0)
    return PaginaTablet ? QStringLiteral("imgtablet") : QString();
  // From here on Tabela decides. A dedicated dataset that is neither PetRaca nor Kit clears
  // nothing, even when Tabela would match a rule below.
  if (!Dedicado.isEmpty()) return {};
  if (Tabela == u"imggrupofastfood" || Tabela == u"imgfastfood") return QStringLiteral("imreal");
  if (Tabela == u"subgrupo") return QStringLiteral("jpeg");
  if (Tabela == u"petraca") return QStringLiteral("fotoraca");
  // The active page picks the column here; the tables above have one column whichever page is
  // shown.
  if (Tabela == u"grupo") return PaginaTablet ? QStringLiteral("imgtablet") : QStringLiteral("jpeg");
  // The dental tables' symbol, shown on the picture page.
  if (!PaginaTablet && PintorDaTabela(Tabela) == Pintor::Dental) return QStringLiteral("simbolo");
  return {};
}

LimiteImagem LimiteImagemTabela(const QString& Tabela) {
  if (Tabela == u"imggrupofastfood" || Tabela == u"imgfastfood") return {50, 50, true};
  return {400, 400, false};
}

bool ArquivoBmp(const QString& Arquivo) { return Arquivo.contains(QLatin1String(".BMP"), Qt::CaseInsensitive); }

QList<QImage> ImagensFastFood(TZConnection* Conexao, const QString& Tabela) {
  QList<QImage> figuras;
  // The table name is joined into the SQL text, as a name cannot be a bound parameter, so it is
  // first checked against the two accepted ones. Another table gives an empty list without a
  // query.
  if (Tabela != u"imgfastfood" && Tabela != u"imggrupofastfood") return figuras;
  TZQuery q(Conexao);
  q.SQL.SetText(QStringLiteral("select imreal from ") + Tabela +
                QStringLiteral(" where imreal is not null order by imfast"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QImage figura = kv::imagem::ImagemDeBytes(q.Fields(0)->AsBytes());
    // Bytes that do not decode to an image are left out, so a place in the list counts the
    // pictures that load and not the rows.
    if (!figura.isNull()) figuras << figura;
  }
  return figuras;
}
