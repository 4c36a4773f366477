// Table routines. Production orders, their items, steps, raw materials and archive.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// Moves an old column's data into its successor and drops the old column only
// when the move went through, so a failed move loses nothing.
void MoveColuna(TZConnection* BancoRede, const QString& Tabela, const QString& Coluna, const QString& Movimento) {
  // An empty Movimento means there is nothing to carry over, and the drop follows at once.
  // Otherwise the update runs first, and if it fails the function returns with the old column
  // still in place. The callers test for that column with TemColuna, so the next check finds it
  // and tries again.
  if (!Movimento.isEmpty() && !Sql(Movimento, BancoRede)) return;
  // For processo and operador the text becomes "alter table processo drop operador". In MySQL an
  // alter table commits at once and cannot be rolled back, so the data must have been moved by
  // now. The names are joined into the statement unquoted, so callers must pass plain identifiers,
  // as the literals in this code are.
  SqlRepete("alter table " + Tabela + " drop " + Coluna, BancoRede, true);
}

// A raw material without its item key takes the item of the same order, product and
// item number; the old item column goes once that is done.
void MoveItemMateria(const QString& Tabela, TZConnection* BancoRede) {
  // The update below names the item column and would fail without it. The test also makes this a
  // one-time step: after the drop, later checks return here.
  if (!TemColuna(BancoRede, Tabela, "item")) return;
  // An order can hold the same product in two items, so company, number and product do not single
  // out a row; the item number does. With product 55 as item 1 (recno 901) and item 2 (recno 902),
  // a material of item 2 gets id_produto 902. Rows that have an id_produto keep it. The join reads
  // produtos, so that table has to exist first; if it does not, the update fails and the item
  // column stays for a later check.
  MoveColuna(BancoRede, Tabela, "item",
             "update " + Tabela + " inner join produtos on produtos.empresa=" + Tabela +
                 ".empresa and  produtos.numero=" + Tabela + ".numero and  produtos.codigo=" + Tabela +
                 ".codigorelacao and  produtos.item=" + Tabela + ".item set " + Tabela +
                 ".id_produto=produtos.recno where " + Tabela + ".id_produto is null");
}

}  // namespace

// producao: one production order, with the header columns of a sale document.
void TGenericoDb::CriaProducao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  // The order number is text, so '10' sorts before '9'. It identifies an order only together with
  // Empresa, and the item, step and material tables repeat the pair in columns of the same widths,
  // 15 and 20; a change of width has to be made in all of them.
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("VendaGerada", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Titulo", "varchar", "60");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_clipot", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Data", "date");
  DefineCampo("PrazoEntrega", "date");
  DefineCampo("Conclusao", "datetime");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("AcrescimoTotal", "double", "16,4");
  DefineCampo("DescontoTotal", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("totaltroca", "double", "16,2");
  DefineCampo("NF", "varchar", "25");
  DefineCampo("NFes", "varchar", "10");
  DefineCampo("RPS", "varchar", "10");
  // A blob takes at most 65,535 bytes, which is the limit for the notes of one order.
  DefineCampo("Observacao", "blob");
  DefineCampo("Ocorrencia", "varchar", "40");
  DefineCampo("Responsavel", "varchar", "20");
  DefineCampo("Destino", "varchar", "20");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("VlComissao", "double", "12,4");
  DefineCampo("Frete", "double", "14,4");
  DefineCampo("cnf", "varchar", "10");
  DefineCampo("Placa", "varchar", "25");
  DefineCampo("IcmsFrete", "double", "10,4");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("Serie", "varchar", "5");
  DefineCampo("modelo", "varchar", "2");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Destinatario", "varchar", "60");
  DefineCampo("Emissao", "datetime");
  DefineCampo("TipoNota", "varchar", "1");
  DefineCampo("DataHoraAtualizado", "datetime");
  DefineCampo("OperadorAtualizado", "varchar", "40");
  DefineCampo("OrcamentoOrigem", "varchar", "15");
  DefineCampo("Protocolo", "varchar", "60");
  DefineCampo("Danfe", "varchar", "150");
  DefineCampo("LoteRecibo", "int");
  DefineCampo("Importacao", "double", "16,4");
  DefineCampo("ValorFidelidade", "double", "16,4");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("servinss", "double", "16,4");
  DefineCampo("servpis", "double", "16,4");
  DefineCampo("servcofins", "double", "16,4");
  DefineCampo("servir", "double", "16,4");
  DefineCampo("servcsll", "double", "16,4");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("PedidoInicio", "datetime");
  DefineCampo("PedidoFim", "datetime");
  DefineCampo("PedidoDuracao", "double", "10,4");
  DefineCampo("situacao", "varchar", "10");
  DefineCampo("CustoMatPrima", "double", "16,4");
  DefineCampo("CustoMaoObra", "double", "16,4");
  DefineCampo("CustoComplexidade", "double", "16,4");
  DefineCampo("CustoOperacional", "double", "16,4");
  DefineCampo("CustoTerceiros", "double", "16,4");
  DefineCampo("LucroDesejado", "double", "16,4");
  DefineCampo("Impostos", "double", "16,4");
  CriaArquivoSql("rede", "producao", Conexao);
  // Empresa comes first, so the index serves a search for one order and also one for all orders of
  // a company, but not a search by Numero alone.
  IndexaSql("rede", "producao", "EmpNum", "Empresa,Numero", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // An order without a number cannot be joined to its items, steps or materials, which find it by
  // company and number. The null test is separate because null is not equal to ''.
  Sql("delete from producao where Numero='' or Numero is null", BancoRede);
  // Recodes '2' as 'Z', and the next statement '0' as '3'. Neither result is a source of the other
  // statement, so their order does not matter and a second run changes nothing more. Since both
  // run at every check, '2' and '0' cannot be used again as codes: an order saved with '0' would
  // turn into '3' at the next check.
  Sql("update producao Set Tipo='Z' where Tipo='2'", BancoRede);
  Sql("update producao Set Tipo='3' where Tipo='0'", BancoRede);
}

// Produtos: one item of a production order (Empresa, Numero, Item), with the item columns of a sale document.
void TGenericoDb::CriaProdutos(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Text as well, so item '10' comes before item '2' in a plain sort unless the numbers are
  // written with leading zeros.
  DefineCampo("Item", "varchar", "6");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Data", "date");
  // Product codes have 11 characters here, in processo, in matprima (Codigo and CodigoRelacao), in
  // the kit tables and in the archive. The joins compare them directly, so a longer code needs all
  // these columns widened together.
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Detalhada", "blob");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  DefineCampo("QtdeUn", "double", "16,4");
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  DefineCampo("Comprimento", "double", "16,4");
  DefineCampo("DataEntrega", "datetime");
  DefineCampo("DataConclusao", "datetime");
  DefineCampo("ProducaoHora", "double", "16,4");
  DefineCampo("Ipi", "double", "16,4");
  DefineCampo("Icms", "double", "16,4");
  DefineCampo("Iss", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("PrecoCusto", "double", "16,4");
  DefineCampo("ComplexidadeCusto", "double", "16,4");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  // The characteristics are twelve numbered columns, not rows of a table of their own. A
  // thirteenth would have to be added here and in prodthst, or it would have no place in the
  // archive.
  DefineCampo("Caracteristica01", "varchar", "20");
  DefineCampo("Caracteristica02", "varchar", "20");
  DefineCampo("Caracteristica03", "varchar", "20");
  DefineCampo("Caracteristica04", "varchar", "20");
  DefineCampo("Caracteristica05", "varchar", "20");
  DefineCampo("Caracteristica06", "varchar", "20");
  DefineCampo("Caracteristica07", "varchar", "20");
  DefineCampo("Caracteristica08", "varchar", "20");
  DefineCampo("Caracteristica09", "varchar", "20");
  DefineCampo("Caracteristica10", "varchar", "20");
  DefineCampo("Caracteristica11", "varchar", "20");
  DefineCampo("Caracteristica12", "varchar", "20");
  DefineCampo("Marca", "varchar", "1");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("VLIPI", "double", "16,4");
  DefineCampo("pDevol", "double", "16,2");
  DefineCampo("vIPIDevol", "double", "16,2");
  DefineCampo("ipicst", "varchar", "4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("VlComissao", "double", "16,4");
  // IcmsSubstituicao and Mva have 7 decimals, which leaves 9 digits before the point, where the
  // 16,4 columns have 12.
  DefineCampo("IcmsSubstituicao", "double", "16,7");
  DefineCampo("Mva", "double", "16,7");
  DefineCampo("LucroPresumido", "double", "16,4");
  DefineCampo("Lote", "varchar", "10");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("ReducaoBase", "double", "16,4");
  // The picture can lie in the row itself, with its path in the next column. A query that selects
  // every column therefore loads the whole picture for each item, so lists should name the columns
  // they need.
  DefineCampo("FotoProduto", "longblob");
  DefineCampo("CaminhoFoto", "varchar", "150");
  DefineCampo("Destino", "varchar", "20");
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  DefineCampo("ValorAcrescimo", "double", "16,4");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("modbcst", "int");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("tipotributo", "varchar", "1");
  CriaArquivoSql("rede", "produtos", Conexao);
  IndexaSql("rede", "produtos", "empnum", "Empresa,Numero", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Matches a blank number only; a row whose Numero is null does not meet the condition and stays.
  Sql("delete from produtos where Numero=''", BancoRede);
  // Items repeat the Tipo of their order, so this pair of recodings has to be the same as the one
  // in CriaProducao. Changed in one place alone, an order with 'Z' would have items with another
  // code.
  Sql("update produtos Set Tipo='Z' where Tipo='2'", BancoRede);
  Sql("update produtos Set Tipo='3' where Tipo='0'", BancoRede);
  // The helper gets the table name as an argument, so one definition of the tax column types
  // serves both produtos and prodthst. It runs once the table exists.
  AlteraTiposImposto("produtos", BancoRede);
}

// processo: one process step of a production order item (id_Produto holds the item's Recno; Empresa, Numero, Codigo
// repeat the order and product): machine, activity, operator, times, quantity and cost.
void TGenericoDb::CriaProcesso(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_Produto", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Numero", "varchar", "20");
  // This key and the two after it replace the names once held in the text columns maquina,
  // MaquinaOperacao, atividade and operador, which the moves below translate and drop.
  DefineCampo("id_Maquina", "int");
  DefineCampo("id_prodativ", "int");
  DefineCampo("id_operador", "int");
  DefineCampo("Previsao", "datetime");
  DefineCampo("Inicio", "datetime");
  DefineCampo("Fim", "datetime");
  DefineCampo("Observacao", "blob");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("Custo", "double", "16,4");
  // Must run before the moves, because they write into id_operador, id_maquina and id_prodativ.
  // Without those columns the updates would fail and the old text columns would stay.
  CriaArquivoSql("rede", "processo", Conexao);
  IndexaSql("rede", "processo", "empnumcod", "Empresa,Numero,codigo", Conexao);
  // Written in lower case here and as id_Produto above; MySQL ignores case in column names, so
  // both mean the same column.
  IndexaSql("rede", "processo", "id_produto", "id_produto", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Translates the operator's name into its key. The table operador must be there with id_operador
  // filled before this runs, because the name is gone from the step once the column is dropped.
  if (TemColuna(BancoRede, "processo", "operador")) {
    MoveColuna(BancoRede, "processo", "operador",
               "update processo inner join operador on operador.operador=processo.operador "
               "set processo.id_operador=operador.id_operador");
    // Looked at only when the operador column was found above. It fills id_maquina just where it
    // is still null, so a machine key already recorded in the step wins over the old text.
    if (TemColuna(BancoRede, "processo", "maquina"))
      MoveColuna(BancoRede, "processo", "maquina",
                 "update processo inner join maquina on maquina.maquina=processo.maquina "
                 "set processo.id_maquina=maquina.id_maquina where processo.id_maquina is null");
  }
  // Has no null test, unlike the move from maquina, so this column has the last word. A step with
  // maquina 'A' (id 3) and MaquinaOperacao 'B' (id 7) gets 3 first and ends with 7; if 'B' is not
  // in the machine table, the 3 remains. Swapping the two moves would leave 7 as well, since the
  // other one fills only nulls.
  if (TemColuna(BancoRede, "processo", "MaquinaOperacao"))
    MoveColuna(BancoRede, "processo", "MaquinaOperacao",
               "update processo inner join maquina on maquina.maquina=processo.MaquinaOperacao "
               "set processo.id_maquina=maquina.id_maquina");
  // Matches on the activity's name, so prodativ needs its id_prodativ filled beforehand, which
  // CriaProdAtiv does. A match with an activity that has no key yet would put null into the step,
  // and the name would then be dropped.
  if (TemColuna(BancoRede, "processo", "atividade"))
    MoveColuna(BancoRede, "processo", "atividade",
               "update processo inner join prodativ on prodativ.Atividade=processo.Atividade "
               "set processo.id_prodativ=prodativ.id_prodativ");
  // Runs at every check, not only while old columns exist, and links the steps that still have no
  // item. A step has no item number, so company, order number and product code make up the join.
  // For an order 100 with product 55 in the item of recno 901, its steps for product 55 get
  // id_produto 901. Steps already linked are left alone.
  Sql("update processo inner join produtos on produtos.empresa=processo.empresa and  produtos.numero=processo.numero and  "
      "produtos.codigo=processo.codigo set processo.id_produto=produtos.recno where processo.id_produto is null",
      BancoRede, true);
}

// matprima: one raw material of a production order item (id_produto holds the item's Recno; CodigoRelacao is the
// produced item's code, Codigo the material's), with its quantities, prices and the company whose stock it lowers.
void TGenericoDb::CriaMatPrima(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Links the material to its item by the item's Recno. Older rows carried the item number in a
  // column item instead, which MoveItemMateria turns into this key.
  DefineCampo("id_produto", "int");
  DefineCampo("Sequencia", "varchar", "6");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("CodigoRelacao", "varchar", "11");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Data", "date");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("QtdeUnitaria", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("PrecoUnitario", "double", "16,4");
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  DefineCampo("MetroQuadrado", "double", "12,4");
  DefineCampo("Observacao", "blob");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("DataConclusao", "datetime");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Datahoraalteracao", "datetime");
  DefineCampo("Contagem", "varchar", "1");
  DefineCampo("PerdaPercentual", "double", "10,4");
  CriaArquivoSql("rede", "matprima", Conexao);
  // Two ways lead to the materials: this index finds those of a whole order, the next one those of
  // a single item.
  IndexaSql("rede", "matprima", "empnum", "Empresa,Numero", Conexao);
  IndexaSql("rede", "matprima", "id_produto", "id_produto", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  Sql("delete from matprima where Numero=''", BancoRede);
  // Only '2' is recoded for materials; a Tipo of '0' stays as it is here, while orders and their
  // items turn it into '3'.
  Sql("update matprima Set Tipo='Z' where Tipo='2'", BancoRede);
  // Comes after CriaArquivoSql, since the move writes into id_produto, and after the delete, so
  // rows without a number no longer take part in the join.
  MoveItemMateria("matprima", BancoRede);
}

// prodhst: an archived production order.
void TGenericoDb::CriaProdHst(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The columns stand in another order than in producao, where Empresa and Numero come first. A
  // copy between the two must therefore name its columns; an insert that relies on position would
  // put values in the wrong ones.
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_clipot", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("VendaGerada", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Titulo", "varchar", "60");
  DefineCampo("Data", "date");
  DefineCampo("PrazoEntrega", "date");
  DefineCampo("Conclusao", "datetime");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("AcrescimoTotal", "double", "16,4");
  DefineCampo("DescontoTotal", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("totaltroca", "double", "16,2");
  DefineCampo("NF", "varchar", "25");
  DefineCampo("NFes", "varchar", "10");
  DefineCampo("RPS", "varchar", "10");
  DefineCampo("Observacao", "blob");
  DefineCampo("Ocorrencia", "varchar", "40");
  DefineCampo("Responsavel", "varchar", "20");
  DefineCampo("Destino", "varchar", "20");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("VlComissao", "double", "12,4");
  DefineCampo("Frete", "double", "14,4");
  DefineCampo("cnf", "varchar", "10");
  DefineCampo("Placa", "varchar", "25");
  DefineCampo("IcmsFrete", "double", "10,4");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("Serie", "varchar", "5");
  DefineCampo("modelo", "varchar", "2");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Destinatario", "varchar", "60");
  DefineCampo("Emissao", "datetime");
  DefineCampo("TipoNota", "varchar", "1");
  DefineCampo("DataHoraAtualizado", "datetime");
  DefineCampo("OperadorAtualizado", "varchar", "40");
  DefineCampo("OrcamentoOrigem", "varchar", "15");
  DefineCampo("Protocolo", "varchar", "60");
  DefineCampo("Danfe", "varchar", "150");
  DefineCampo("LoteRecibo", "int");
  DefineCampo("Importacao", "double", "16,4");
  // The service taxes are archived, but ValorBCIcms, ValorIcms, ValorBCIcmsST, ValorIcmsST and
  // userAltBaseReg of producao have no column here. A copy has to leave those five out.
  DefineCampo("servinss", "double", "16,4");
  DefineCampo("servpis", "double", "16,4");
  DefineCampo("servcofins", "double", "16,4");
  DefineCampo("servir", "double", "16,4");
  DefineCampo("servcsll", "double", "16,4");
  DefineCampo("ValorFidelidade", "double", "16,4");
  DefineCampo("PedidoInicio", "datetime");
  DefineCampo("PedidoFim", "datetime");
  DefineCampo("PedidoDuracao", "double", "10,4");
  DefineCampo("situacao", "varchar", "10");
  DefineCampo("CustoMatPrima", "double", "16,4");
  DefineCampo("CustoMaoObra", "double", "16,4");
  DefineCampo("CustoComplexidade", "double", "16,4");
  DefineCampo("CustoOperacional", "double", "16,4");
  DefineCampo("CustoTerceiros", "double", "16,4");
  DefineCampo("LucroDesejado", "double", "16,4");
  DefineCampo("Impostos", "double", "16,4");
  CriaArquivoSql("rede", "prodhst", Conexao);
  // No statement recodes Tipo after this, unlike in CriaProducao, so archived orders may still
  // hold '2' or '0'. A query that reads both tables has to accept the older codes too.
  IndexaSql("rede", "prodhst", "EmpNum", "Empresa,Numero", Conexao);
}

// prodthst: an archived production order item.
void TGenericoDb::CriaProdtHst(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Item", "varchar", "6");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Data", "date");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Detalhada", "blob");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  DefineCampo("QtdeUn", "double", "16,4");
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  DefineCampo("Comprimento", "double", "16,4");
  DefineCampo("DataEntrega", "datetime");
  DefineCampo("DataConclusao", "datetime");
  DefineCampo("ProducaoHora", "double", "16,4");
  DefineCampo("Ipi", "double", "16,4");
  DefineCampo("Icms", "double", "16,4");
  DefineCampo("Iss", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("PrecoCusto", "double", "16,4");
  DefineCampo("ComplexidadeCusto", "double", "16,4");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Caracteristica01", "varchar", "20");
  DefineCampo("Caracteristica02", "varchar", "20");
  DefineCampo("Caracteristica03", "varchar", "20");
  DefineCampo("Caracteristica04", "varchar", "20");
  DefineCampo("Caracteristica05", "varchar", "20");
  DefineCampo("Caracteristica06", "varchar", "20");
  DefineCampo("Caracteristica07", "varchar", "20");
  DefineCampo("Caracteristica08", "varchar", "20");
  DefineCampo("Caracteristica09", "varchar", "20");
  DefineCampo("Caracteristica10", "varchar", "20");
  DefineCampo("Caracteristica11", "varchar", "20");
  DefineCampo("Caracteristica12", "varchar", "20");
  DefineCampo("Marca", "varchar", "1");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("VLIPI", "double", "16,4");
  DefineCampo("pDevol", "double", "16,2");
  DefineCampo("vIPIDevol", "double", "16,2");
  // Stands here between vIPIDevol and ipicst, while in produtos it comes near the end, so copies
  // of items must go by column name as well.
  DefineCampo("modbcst", "int");
  DefineCampo("ipicst", "varchar", "4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("VlComissao", "double", "16,4");
  DefineCampo("IcmsSubstituicao", "double", "16,7");
  DefineCampo("Mva", "double", "16,7");
  DefineCampo("LucroPresumido", "double", "16,4");
  DefineCampo("Lote", "varchar", "10");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Destino", "varchar", "20");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("ReducaoBase", "double", "16,4");
  DefineCampo("FotoProduto", "longblob");
  DefineCampo("CaminhoFoto", "varchar", "150");
  // The list ends here, without ValorAcrescimo, the four ICMS base and value columns,
  // userAltBaseReg and tipotributo that produtos has. A new item column that must survive
  // archiving has to be added in both routines.
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  CriaArquivoSql("rede", "prodthst", Conexao);
  IndexaSql("rede", "prodthst", "EmpNum", "Empresa,Numero", Conexao);
  // Applies the same tax column types as for produtos, so the figures keep the same number of
  // digits when an item passes from one table to the other.
  AlteraTiposImposto("prodthst", ConexaoRede(Conexao));
}

// prochst: an archived process step.
void TGenericoDb::CriaProcHst(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_Produto", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("id_Maquina", "int");
  DefineCampo("id_prodativ", "int");
  DefineCampo("id_operador", "int");
  // Has the same columns as processo, but Codigo stands after the operator key here and before
  // Numero there, so only a copy by name puts each value in its place.
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Previsao", "datetime");
  DefineCampo("Inicio", "datetime");
  DefineCampo("Fim", "datetime");
  DefineCampo("Observacao", "blob");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("Custo", "double", "16,4");
  CriaArquivoSql("rede", "prochst", Conexao);
}

// matphst: an archived raw material row.
void TGenericoDb::CriaMatPHst(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_produto", "int");
  DefineCampo("Sequencia", "varchar", "6");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("CodigoRelacao", "varchar", "11");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Data", "date");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("QtdeUnitaria", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("PrecoUnitario", "double", "16,4");
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  DefineCampo("MetroQuadrado", "double", "12,4");
  // The one quantity that has moved: in matprima it follows QtdeUnitaria. DataConclusao and
  // EmpresaBaixa have changed places too. The set of columns is the same in both tables, so a copy
  // by name carries over everything.
  DefineCampo("QtdeRelacionada", "double", "16,4");
  DefineCampo("Observacao", "blob");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("DataConclusao", "datetime");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Datahoraalteracao", "datetime");
  DefineCampo("Contagem", "varchar", "1");
  DefineCampo("PerdaPercentual", "double", "10,4");
  CriaArquivoSql("rede", "matphst", Conexao);
  IndexaSql("rede", "matphst", "EmpNum", "Empresa,Numero", Conexao);
  IndexaSql("rede", "matphst", "id_produto", "id_produto", Conexao);
  // Needs id_produto from the table check above. As for matprima, the old item column goes only if
  // the update ran, and once it is gone the call does nothing.
  MoveItemMateria("matphst", ConexaoRede(Conexao));
}

// kitprocesso: one standard process step of a product (codigoproduto and Empresa), copied into the process steps of an
// order for that product.
void TGenericoDb::CriaKitProcesso(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  // As wide as Codigo in produtos and processo, so a product's code fits here and its steps can be
  // found by comparing the two directly.
  DefineCampo("codigoproduto", "varchar", "11");
  DefineCampo("id_prodativ", "int");
  DefineCampo("id_maquina", "int");
  DefineCampo("id_operador", "int");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("Custo", "double", "16,4");
  DefineCampo("Observacao", "blob");
  CriaArquivoSql("rede", "kitprocesso", Conexao);
  // The product comes first in this index, the other way round from the order tables, which begin
  // with the company. It thus serves a search for a product in one company or in all of them, but
  // not for a company alone.
  IndexaSql("rede", "kitprocesso", "CodEmp", "codigoproduto,empresa", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Three independent tests follow, one for each old text column. They are not nested as in
  // processo, so whichever columns remain are moved, even if an earlier check already dropped some
  // of them.
  if (TemColuna(BancoRede, "kitprocesso", "operador"))
    MoveColuna(BancoRede, "kitprocesso", "operador",
               "update kitprocesso inner join operador on operador.operador=kitprocesso.operador "
               "set kitprocesso.id_operador=operador.id_operador");
  // Overwrites id_maquina wherever the machine's name is found, since there is no null test. That
  // happens once, as the column is then dropped.
  if (TemColuna(BancoRede, "kitprocesso", "maquina"))
    MoveColuna(BancoRede, "kitprocesso", "maquina",
               "update kitprocesso inner join maquina on maquina.maquina=kitprocesso.maquina "
               "set kitprocesso.id_maquina=maquina.id_maquina");
  // As in processo, the activity keys must be filled before this. Steps copied into an order take
  // id_prodativ from here, so the name has to be translated before the column goes.
  if (TemColuna(BancoRede, "kitprocesso", "atividade"))
    MoveColuna(BancoRede, "kitprocesso", "atividade",
               "update kitprocesso inner join prodativ on prodativ.Atividade=kitprocesso.Atividade "
               "set kitprocesso.id_prodativ=prodativ.id_prodativ");
  // The empty QString tells MoveColuna that there is no move, so codigokit is dropped directly and
  // its contents are not carried into another column.
  if (TemColuna(BancoRede, "kitprocesso", "codigokit")) MoveColuna(BancoRede, "kitprocesso", "codigokit", QString());
}

// kitprima: one raw material of a product's bill of materials.
void TGenericoDb::CriaKitPrima(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_empresa", "int");
  // The product being made, while Codigo on the next line is the material that goes into it.
  // Exchanging the two would turn the bill of materials round.
  DefineCampo("CodigoProduto", "varchar", "11");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("id_empresaBaixa", "int");
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  DefineCampo("PrecoCusto", "double", "16,4");
  DefineCampo("PerdaPercentual", "double", "10,4");
  // The company is held as text here and as id_empresa above, and the stock company likewise
  // twice. Nothing in this routine brings the pairs into line, so code that writes one form has to
  // take care of the other.
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  CriaArquivoSql("rede", "kitprima", Conexao);
  IndexaSql("rede", "kitprima", "CodEmp", "codigoproduto,empresa", Conexao);
  // Starts with the product like CodEmp but continues with the company whose stock is lowered, so
  // the materials of a product can be found by either company.
  IndexaSql("rede", "kitprima", "CodEmpBx", "codigoproduto,EmpresaBaixa", Conexao);
}

// prodativ: one production activity with its own key id_prodativ, its duration and cost.
void TGenericoDb::CriaProdAtiv(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_prodativ", "int");
  // The name by which processo and kitprocesso find the activity when they turn their old text
  // into a key. Its spelling has to match theirs until those moves are done; afterwards only
  // id_prodativ links the tables.
  DefineCampo("Atividade", "varchar", "30");
  DefineCampo("Duracao", "int");
  DefineCampo("Custo", "double", "16,4");
  CriaArquivoSql("rede", "prodativ", Conexao);
  IndexaSql("rede", "prodativ", "id_prodativ", "id_prodativ", Conexao);
  IndexaSql("rede", "prodativ", "Atividade", "Atividade", Conexao);
  // Gives recno as key to activities that have none: recno 14 with null or 0 becomes 14. Keys
  // already set are kept because the process steps and the kits store them.
  Sql("update prodativ set id_prodativ=recno where id_prodativ is null or id_prodativ=0", ConexaoRede(Conexao));
}

// prodcomplexidade: one step of the complexity surcharge of production costs.
void TGenericoDb::CriaProdComplexidade(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("qtprocesso", "int", "0");
  DefineCampo("qtproduzir", "int", "0");
  // The surcharge can be a percentage, up to 999999.99, or an amount in reais in the next column,
  // up to 99999999.99. Both have two decimals, so a rate of 2.505 cannot be kept exactly.
  DefineCampo("acrescimopercentual", "double", "8,2");
  DefineCampo("acrescimoreais", "double", "10,2");
  CriaArquivoSql("rede", "prodcomplexidade", Conexao);
}

// Destino: one destination name that production orders and their items take.
void TGenericoDb::CriaDestino(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Orders and items store this name itself in a Destino column of the same 20 characters, not a
  // key. Renaming a destination therefore leaves the old name in the existing orders, and a wider
  // name needs those columns and the archive's widened too.
  DefineCampo("Destino", "varchar", "20");
  // The table name is in lower case, though its column is Destino. MySQL ignores case in column
  // names, but on some systems not in table names, so queries should write destino.
  CriaArquivoSql("rede", "destino", Conexao);
  IndexaSql("rede", "destino", "Destino", "Destino", Conexao);
}
