// Table routines. Till movements, payment forms, envelopes, terminal sales, partial payments and two stock-area tables.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/GenericoDb_Apoio.h"
#include "platform/KvBancoErro.h"

using namespace kvschema;

namespace {

// Columns of caixa, shared by caixahst.
void CamposCaixa() {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("DataEmissao", "date");
  DefineCampo("DataHoraEmissao", "datetime");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("FormaPagamento", "varchar", "100");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("NumeroDocumento", "varchar", "30");
  DefineCampo("Valor", "double", "16,4");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("NumeroCaixa", "varchar", "2");
  // The start of the operator's closing that counted the movement (with its
  // Operador and NumeroCaixa, the closing's key); null until one counts it.
  DefineCampo("ApuradoTurno", "datetime");
}

}  // namespace

void TGenericoDb::IndexaCaixaOperadorDia(TZConnection* Conexao) {
  IndexaSql("rede", "caixa", "CaixaOperadorDia", "Empresa,DataEmissao,Operador", Conexao);
}

// caixa: one movement of money at a till.
void TGenericoDb::CriaCaixa(QObject*, TZConnection* Conexao) {
  TZConnection* rede = ConexaoRede(Conexao);
  // The closings counted before their movements carried the closing's mark get
  // it once, when the column comes.
  const bool semMarcas = TemColuna(rede, "caixa", "recno") && !TemColuna(rede, "caixa", "ApuradoTurno");
  CamposCaixa();
  CriaArquivoSql("rede", "caixa", Conexao);
  IndexaSql("rede", "caixa", "CaixaEmpDoc", "Empresa,Documento", Conexao);
  IndexaSql("rede", "caixa", "CaixaData", "DataEmissao", Conexao);
  IndexaSql("rede", "caixa", "CaixaFechamento", "NumeroCaixa,Operador,ApuradoTurno", Conexao);
  IndexaCaixaOperadorDia(Conexao);
  if (semMarcas && TemColuna(rede, "apurado", "inicioturno")) {
    try {
      MarcaMovimentosDeFechamentosSemMarca(rede);
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Estrutura caixa"), QStringLiteral("marcas dos fechamentos: ") + e.Message());
    }
  }
}

// caixahst: archived till movements.
void TGenericoDb::CriaCaixaHst(QObject*, TZConnection* Conexao) {
  CamposCaixa();
  CriaArquivoSql("rede", "caixahst", Conexao);
}

// envelope: one numbered envelope that carries a counter note to the till.
void TGenericoDb::CriaEnvelope(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "int");
  DefineCampo("Usado", "varchar", "1");
  DefineCampo("NumeroOrcamento", "varchar", "15");
  DefineCampo("NumeroVenda", "varchar", "15");
  CriaArquivoSql("rede", "envelope", Conexao);
}

// formapag: one payment form offered at the till, at the counter and in the movement documents, identified by its name
// Descricao (what the FormaPagamento columns of caixa, of the sale work tables and of recpag store) and by
// id_FormaPag, a copy of Recno; it carries the fees, the instalment settings and the prices each form may pay.
void TGenericoDb::CriaFormaPag(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("id_FormaPag", "int");
  DefineCampo("Ativo", "varchar", "1");
  DefineCampo("UsarVenda", "varchar", "1");
  DefineCampo("UsarBoleto", "varchar", "1");
  DefineCampo("Descricao", "varchar", "30");
  DefineCampo("Administracao", "double", "6,2");
  DefineCampo("desconto", "double", "6,2");
  DefineCampo("acrescimo", "double", "6,2");
  DefineCampo("Tarifa", "double", "8,2");
  DefineCampo("Dias", "int");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("CodigoFormaPagamento", "varchar", "20");
  DefineCampo("TefRedeCartao", "varchar", "20");
  DefineCampo("MaxDias", "int");
  DefineCampo("PercentualPreco", "double", "16,2");
  DefineCampo("valorcontemplado", "double", "16,2");
  DefineCampo("qtdediv", "int");
  DefineCampo("Avista", "varchar", "1");
  DefineCampo("AvistaOuParcelado", "varchar", "1");
  DefineCampo("Promocao", "varchar", "1");
  DefineCampo("Revenda", "varchar", "1");
  DefineCampo("PromocaoRevenda", "varchar", "1");
  DefineCampo("DebitarLimiteCreditoCliente", "varchar", "1");
  DefineCampo("ExibirInternet", "varchar", "1");
  DefineCampo("pagarsoweb", "varchar", "1");
  DefineCampo("comissao", "double", "16,2");
  DefineCampo("TipoPagamento", "varchar", "30");
  DefineCampo("NomeOperadora", "varchar", "60");
  DefineCampo("CGC", "varchar", "18");
  DefineCampo("Codparticipante", "varchar", "10");
  DefineCampo("Per01", "double", "16,4");
  DefineCampo("val01", "double", "16,4");
  DefineCampo("par01", "double", "16,4");
  DefineCampo("Per02", "double", "16,4");
  DefineCampo("val02", "double", "16,4");
  DefineCampo("par02", "double", "16,4");
  DefineCampo("Per03", "double", "16,4");
  DefineCampo("val03", "double", "16,4");
  DefineCampo("par03", "double", "16,4");
  DefineCampo("Per04", "double", "16,4");
  DefineCampo("val04", "double", "16,4");
  DefineCampo("par04", "double", "16,4");
  DefineCampo("Per05", "double", "16,4");
  DefineCampo("val05", "double", "16,4");
  DefineCampo("par05", "double", "16,4");
  DefineCampo("Per06", "double", "16,4");
  DefineCampo("val06", "double", "16,4");
  DefineCampo("par06", "double", "16,4");
  DefineCampo("Per07", "double", "16,4");
  DefineCampo("val07", "double", "16,4");
  DefineCampo("par07", "double", "16,4");
  DefineCampo("Per08", "double", "16,4");
  DefineCampo("val08", "double", "16,4");
  DefineCampo("par08", "double", "16,4");
  DefineCampo("Per09", "double", "16,4");
  DefineCampo("val09", "double", "16,4");
  DefineCampo("par09", "double", "16,4");
  DefineCampo("Per10", "double", "16,4");
  DefineCampo("val10", "double", "16,4");
  DefineCampo("par10", "double", "16,4");
  DefineCampo("Per11", "double", "16,4");
  DefineCampo("val11", "double", "16,4");
  DefineCampo("par11", "double", "16,4");
  DefineCampo("Per12", "double", "16,4");
  DefineCampo("val12", "double", "16,4");
  DefineCampo("par12", "double", "16,4");
  DefineCampo("p1", "int");
  DefineCampo("p2", "int");
  DefineCampo("p3", "int");
  DefineCampo("p4", "int");
  DefineCampo("p5", "int");
  DefineCampo("p6", "int");
  DefineCampo("x", "int");
  CriaArquivoSql("rede", "formapag", Conexao);
  IndexaSql("rede", "formapag", "Descricao", "Descricao", Conexao);
  IndexaSql("rede", "formapag", "id_formapag", "id_formapag", Conexao);
  IndexaSql("rede", "formapag", "DescEmp", "Descricao,empresa", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("formapag", "recno", BancoRede))
    Semeia(BancoRede, "formapag", "ativo,descricao,administracao,tarifa,dias",
           {{"S", "DINHEIRO", "0", "0", "0"},
            {"S", "VISA", "3.5", "0", "30"},
            {"S", "REDESHOP", "2.2", "0", "2"},
            {"S", "CREDICARD", "4", "0", "30"},
            {"S", "AMERICAN", "3", "0", "30"},
            {"S", "MASTER DINNER", "4", "0", "30"},
            {"S", "BOLETO", "0", "0", "0"},
            {"S", "TROCA", "0", "0", "0"},
            {"S", "CHEQUE", "0", "0", "0"},
            {"S", "TICKET ELETRONICO", "0", "0", "0"}});
  Sql("update formapag set id_formapag=recno where id_formapag is null or id_formapag=0", BancoRede);
  Sql("update formapag set Ativo='S' where (Ativo is null) or (Ativo='')", BancoRede);
  Sql("update formapag set usarvenda='S' where (usarvenda is null) or (usarvenda='')", BancoRede);
  Sql("update formapag set usarboleto='S' where (usarboleto is null) or (usarboleto='')", BancoRede);
}

// PagParcial: one partial payment of a sale.
void TGenericoDb::CriaPagParcial(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("IdVenda", "int");
  DefineCampo("Id_formapag", "int");
  DefineCampo("obs", "varchar", "30");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("datahora", "datetime");
  DefineCampo("Id_vendedor", "int");
  DefineCampo("Apelido", "varchar", "40");
  DefineCampo("FormaPagamento", "varchar", "30");
  CriaArquivoSql("rede", "pagparcial", Conexao);
  IndexaSql("rede", "pagparcial", "PagParcial", "IdVenda", Conexao);
}

// pyvenda: one sale made on a card payment terminal, written into the shared database by the terminal's application.
void TGenericoDb::Criapyvenda(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("identificador", "varchar", "20");
  DefineCampo("nummov", "int");
  DefineCampo("tipo", "varchar", "1");
  DefineCampo("data_emissao", "datetime");
  DefineCampo("idcliente", "int");
  DefineCampo("idvendedor", "int");
  DefineCampo("idoperador", "int");
  DefineCampo("idempresa", "int");
  DefineCampo("Destinatario", "varchar", "60");
  DefineCampo("numeroservidor", "varchar", "20");
  DefineCampo("total", "double", "10,2");
  DefineCampo("captura", "datetime");
  DefineCampo("observacao", "blob");
  CriaArquivoSql("rede", "pyvenda", Conexao);
}

// pydetalhe: one item of a terminal sale.
void TGenericoDb::CriaPydetalhe(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("idvendedor", "int");
  DefineCampo("id_pydetalhe", "int");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("codigo", "varchar", "11");
  DefineCampo("qtde", "double", "10,4");
  DefineCampo("vldesconto", "double", "10,4");
  DefineCampo("desconto", "double", "10,4");
  DefineCampo("precovenda", "double", "10,4");
  DefineCampo("total", "double", "10,2");
  CriaArquivoSql("rede", "pydetalhe", Conexao);
}

// pyrecpag: one payment of a terminal sale.
void TGenericoDb::CriaPyRecpag(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("id_pyrecpag", "int");
  DefineCampo("id_formapag", "int");
  DefineCampo("valor", "double", "10,4");
  DefineCampo("parcela", "int");
  DefineCampo("numautorizacao", "varchar", "20");
  CriaArquivoSql("rede", "pyrecpag", Conexao);
}

// saldohst: the balance (Saldo) of one product (Codigo, Descricao, unidade) in one company (Empresa) from which the
// historical stock recount starts; the stock count screen empties and fills it and reads it back during the recount.
void TGenericoDb::CriaSaldoHst(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("unidade", "varchar", "3");
  DefineCampo("Saldo", "double", "16,4");
  CriaArquivoSql("rede", "saldohst", Conexao);
  IndexaSql("rede", "saldohst", "codigoEmp", "codigo,Empresa", Conexao);
}

// cotacao: one price quotation of a supplier for a product.
void TGenericoDb::CriaCotacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Fornecedor", "varchar", "60");
  DefineCampo("Data", "date");
  DefineCampo("Peso", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("Nota", "varchar", "10");
  DefineCampo("Tamanho", "varchar", "10");
  DefineCampo("PrecoTonelada", "double", "16,4");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("CustoLiquido", "double", "16,4");
  DefineCampo("CustoBruto", "double", "16,4");
  CriaArquivoSql("rede", "cotacao", Conexao);
  IndexaSql("rede", "cotacao", "codrec", "recno", Conexao);
  IndexaSql("rede", "cotacao", "codigo", "codigo", Conexao);
}
