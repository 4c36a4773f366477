// Table routines. Fuel station: tanks, pumps, closings, the fuel book and the pump movements.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// Tanque: one row per fuel tank.
void TGenericoDb::CriaTanque(QObject*, TZConnection* Conexao) {
  // DefineCampo takes no table name, so the columns gather in shared state until CriaArquivoSql
  // turns them into the table named there. Keep every definition above that call and let no other
  // table's definitions come between.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  // Pumps, closings and the book refer to a tank by this name, in columns of the same ten
  // characters. Widening it here alone would let in a name that the Tanque columns cannot hold.
  DefineCampo("Nome", "varchar", "10");
  DefineCampo("Material", "varchar", "20");
  DefineCampo("CorNome", "int");
  DefineCampo("Data", "datetime");
  // Twelve digits in all, four of them decimals, so the largest volume is 99,999,999.9999.
  DefineCampo("Capacidade", "double", "12,4");
  DefineCampo("Ocupacao", "double", "12,4");
  DefineCampo("Minimo", "double", "12,4");
  DefineCampo("IcmsVenda", "double", "12,4");
  DefineCampo("IcmsCompra", "double", "12,4");
  DefineCampo("IcmsSubstituicao", "double", "12,4");
  DefineCampo("MargemLucroPresumido", "double", "12,4");
  // CriaMovDet copies this code into movdet.codigo, which has the same width of 11, so the two
  // must stay equally wide.
  DefineCampo("Codigo", "varchar", "11");
  CriaArquivoSql("rede", "tanque", Conexao);
  // The index needs the table, so it comes after CriaArquivoSql. It covers the name without the
  // company; the join in CriaMovDet compares empresa as well, which is then checked on the rows
  // found by name.
  IndexaSql("rede", "tanque", "nome", "nome", Conexao);
}

// bomba: one row per pump nozzle.
void TGenericoDb::CriaBomba(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  // Two characters name a nozzle here and in encerra, afere, moviment and movdet, and in the bico
  // column of lmcvolumevendido. A longer name would need all of them widened together.
  DefineCampo("Nome", "varchar", "2");
  DefineCampo("Tanque", "varchar", "10");
  DefineCampo("Data", "datetime");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("EncerranteInicial", "double", "12,4");
  DefineCampo("EncerranteFinal", "double", "12,4");
  DefineCampo("MarcaLitros", "double", "12,4");
  DefineCampo("Preco", "double", "12,4");
  DefineCampo("Status", "varchar", "1");
  DefineCampo("imagem", "int");
  DefineCampo("BombaMecanica", "varchar", "2");
  DefineCampo("serie", "varchar", "100");
  DefineCampo("fabricante", "varchar", "60");
  DefineCampo("modelo", "varchar", "100");
  DefineCampo("tipo_medicao", "varchar", "1");
  DefineCampo("num_lacre", "varchar", "20");
  DefineCampo("dt_aplicacao", "date");
  DefineCampo("md5", "varchar", "255");
  CriaArquivoSql("rede", "bomba", Conexao);
  // With nome first, the index serves a search by name or by name and company, but not one by
  // company alone.
  IndexaSql("rede", "bomba", "NomeEmp", "nome,empresa", Conexao);
}

// encerra: one closing of a pump nozzle on one day.
void TGenericoDb::CriaEncerra(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Bomba", "varchar", "2");
  DefineCampo("Data", "date");
  DefineCampo("Funcionario", "varchar", "40");
  DefineCampo("InicioLitros", "double", "12,4");
  DefineCampo("FimLitros", "double", "12,4");
  DefineCampo("TotalLitros", "double", "12,4");
  DefineCampo("TotalValor", "double", "12,4");
  // The Real columns stand beside the end reading and totals above, and two difference columns
  // follow. This routine only declares them: whoever writes the row must work out the figures,
  // since no column here is computed by the database.
  DefineCampo("FimLitrosReal", "double", "12,4");
  DefineCampo("TotalLitrosReal", "double", "12,4");
  DefineCampo("TotalValorReal", "double", "12,4");
  DefineCampo("DiferencaLitros", "double", "12,4");
  DefineCampo("DiferencaValor", "double", "12,4");
  DefineCampo("AtualizadoDataHora", "datetime");
  DefineCampo("AtualizadoQuem", "varchar", "20");
  DefineCampo("Tanque", "varchar", "10");
  DefineCampo("Material", "varchar", "20");
  CriaArquivoSql("rede", "encerra", Conexao);
}

// encerratanque: one closing of a tank on one day.
void TGenericoDb::CriaEncerraTanque(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Tanque", "varchar", "10");
  DefineCampo("Data", "date");
  DefineCampo("TotalLitrosCalculado", "double", "12,4");
  DefineCampo("TotalLitrosInformado", "double", "12,4");
  CriaArquivoSql("rede", "encerratanque", Conexao);
}

// movtanque: one movement line of a tank.
void TGenericoDb::CriaMovTanque(QObject*, TZConnection* Conexao) {
  // Alone among the tables of this group, this one has no Empresa column: its rows name the tank
  // by Nome, and a query cannot filter them by company.
  DefineCampo("Recno", "int");
  DefineCampo("Nome", "varchar", "10");
  DefineCampo("Material", "varchar", "20");
  DefineCampo("Data", "date");
  DefineCampo("Entrada", "double", "12,4");
  DefineCampo("Saida", "double", "12,4");
  DefineCampo("Saldo", "double", "12,4");
  DefineCampo("SaldoFisico", "double", "12,4");
  CriaArquivoSql("rede", "movtanque", Conexao);
}

// afere: one calibration check (or technical intervention) of a nozzle.
void TGenericoDb::CriaAfere(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Bomba", "varchar", "2");
  // Carries the time, unlike the Data of encerra. A check made at 14:30 is not equal to the bare
  // date, which compares as midnight, so matching it to a day's closing needs the time cut off or
  // a range.
  DefineCampo("Data", "datetime");
  DefineCampo("Litros", "double", "12,4");
  DefineCampo("NumInterv", "varchar", "44");
  DefineCampo("MotInterv", "varchar", "50");
  DefineCampo("NomInterv", "varchar", "50");
  // Fourteen characters hold the digits of a CNPJ and the eleven below those of a CPF, both
  // without punctuation: a punctuated CNPJ takes 18.
  DefineCampo("CnpjInterv", "varchar", "14");
  DefineCampo("CpfInterv", "varchar", "11");
  DefineCampo("ValFecha", "double", "16,4");
  DefineCampo("ValAbert", "double", "16,4");
  DefineCampo("VolVendas", "double", "16,4");
  DefineCampo("md5", "varchar", "255");
  CriaArquivoSql("rede", "afere", Conexao);
}

// lmc: one page of the fuel movement book.
void TGenericoDb::CriaLmc(QObject*, TZConnection* Conexao) {
  // The three lmc tables that follow carry this number in id_lmc, so it must stay an int like
  // theirs.
  DefineCampo("recno", "int");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("emissao", "datetime");
  DefineCampo("Data", "date");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("codigo", "varchar", "11");
  CriaArquivoSql("rede", "lmc", Conexao);
  IndexaSql("rede", "lmc", "EmpCod", "Empresa,codigo", Conexao);
  // Finds a company's pages by day. The index above does it by codigo, and both start with the
  // company, so neither helps a search without it.
  IndexaSql("rede", "lmc", "empdt", "empresa,data", Conexao);
}

// lmcestoqueabertura: the opening stock of one tank on the book's day (id_lmc is the recno of the lmc row).
void TGenericoDb::CriaLmcEstoqueAbertura(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  // Link to the page by number. This routine asks for no foreign key, so code that removes a page
  // has to see to its lines itself.
  DefineCampo("id_lmc", "int");
  // Company, day and code repeat what the lmc row holds, which lets the indexes below find lines
  // without a join. A change to those on the page must be carried to its lines too.
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("Data", "date");
  DefineCampo("tanque", "varchar", "10");
  DefineCampo("codigo", "varchar", "11");
  DefineCampo("Qtde", "double", "16,4");
  CriaArquivoSql("rede", "lmcestoqueabertura", Conexao);
  IndexaSql("rede", "lmcestoqueabertura", "EmpCod", "Empresa,codigo", Conexao);
  IndexaSql("rede", "lmcestoqueabertura", "empDt", "empresa,data", Conexao);
  IndexaSql("rede", "lmcestoqueabertura", "emptq", "empresa,tanque", Conexao);
}

// lmcnfentrada: one incoming invoice of fuel received into a tank on the book's day.
void TGenericoDb::CriaLmcNfEntrada(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("id_lmc", "int");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("Data", "date");
  DefineCampo("tanque", "varchar", "10");
  DefineCampo("nf", "varchar", "25");
  DefineCampo("codigo", "varchar", "11");
  DefineCampo("Qtde", "double", "16,4");
  CriaArquivoSql("rede", "lmcnfentrada", Conexao);
  IndexaSql("rede", "lmcnfentrada", "EmpCod", "Empresa,codigo", Conexao);
  IndexaSql("rede", "lmcnfentrada", "empDt", "empresa,data", Conexao);
  IndexaSql("rede", "lmcnfentrada", "emptq", "empresa,tanque", Conexao);
  IndexaSql("rede", "lmcnfentrada", "empnf", "empresa,nf", Conexao);
}

// lmcvolumevendido: the volume sold through one nozzle on the book's day.
void TGenericoDb::CriaLmcVolumeVendido(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("id_lmc", "int");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("Data", "date");
  DefineCampo("tanque", "varchar", "10");
  DefineCampo("codigo", "varchar", "11");
  DefineCampo("bico", "varchar", "2");
  DefineCampo("precovenda", "double", "16,4");
  // Closing, opening, checks and sales are four stored figures. Nothing here ties vendasbico to
  // the other three, so the code that saves the row has to keep them consistent.
  DefineCampo("fechamento", "double", "16,4");
  DefineCampo("abertura", "double", "16,4");
  DefineCampo("afericoes", "double", "16,4");
  DefineCampo("vendasbico", "double", "16,4");
  CriaArquivoSql("rede", "lmcvolumevendido", Conexao);
  IndexaSql("rede", "lmcvolumevendido", "EmpCod", "Empresa,codigo", Conexao);
  IndexaSql("rede", "lmcvolumevendido", "empDt", "empresa,data", Conexao);
  IndexaSql("rede", "lmcvolumevendido", "emptq", "empresa,tanque", Conexao);
  IndexaSql("rede", "lmcvolumevendido", "empbc", "empresa,bico", Conexao);
}

// moviment: one fuel dispense, identified like a document by (Empresa, Numero).
void TGenericoDb::CriaMoviment(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // With Empresa this is the key shared with movdet, where Numero has the same 20 characters.
  // Changing the length in one table alone would break the match for long numbers.
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Emissao", "datetime");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Funcionario", "varchar", "40");
  DefineCampo("Bomba", "varchar", "2");
  DefineCampo("Tanque", "varchar", "10");
  DefineCampo("Data", "date");
  DefineCampo("InicioLitros", "double", "14,4");
  DefineCampo("FimLitros", "double", "14,4");
  DefineCampo("PrecoLitro", "double", "14,4");
  DefineCampo("TotalLitros", "double", "14,4");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Total", "double", "14,4");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("DescontoTotal", "double", "14,4");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("NF", "varchar", "10");
  DefineCampo("Serie", "varchar", "3");
  DefineCampo("Km", "int");
  DefineCampo("Placa", "varchar", "8");
  DefineCampo("Cupom", "varchar", "6");
  DefineCampo("ClassificacaoFiscal", "varchar", "15");
  DefineCampo("AcrescimoTotal", "double", "14,4");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("StatusAbastecimento", "varchar", "15");
  DefineCampo("Observacao", "blob");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("NumeroFabricacao", "varchar", "20");
  DefineCampo("modelo", "varchar", "2");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("Danfe", "varchar", "150");
  DefineCampo("md5", "varchar", "255");
  CriaArquivoSql("rede", "moviment", Conexao);
  IndexaSql("rede", "moviment", "OuEmpNum", "Empresa,Numero", Conexao);
}

// movdet: one tank movement line of a document (Empresa, Numero).
void TGenericoDb::CriaMovDet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Tanque", "varchar", "10");
  DefineCampo("Bomba", "varchar", "2");
  DefineCampo("InicioLitros", "double", "14,4");
  DefineCampo("FimLitros", "double", "14,4");
  DefineCampo("Data", "date");
  DefineCampo("TotalLitros", "double", "14,4");
  DefineCampo("Total", "double", "14,4");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("valorfrete", "double", "16,4");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("ICMS", "double", "16,4");
  DefineCampo("IPI", "double", "16,4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("ReducaoBase", "double", "16,4");
  // Seven decimals here and in Mva leave nine digits before the point, where the 16,4 columns have
  // twelve.
  DefineCampo("IcmsSubstituicao", "double", "16,7");
  DefineCampo("Reducaoicmssubstituicao", "double", "16,4");
  DefineCampo("Mva", "double", "16,7");
  DefineCampo("VLIPI", "double", "16,4");
  DefineCampo("pDevol", "double", "16,2");
  DefineCampo("vIPIDevol", "double", "16,2");
  DefineCampo("ipicst", "varchar", "4");
  DefineCampo("despesaaduaneira", "double", "16,4");
  DefineCampo("valorImportacao", "double", "16,4");
  DefineCampo("LucroPresumido", "double", "16,4");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("unidade", "varchar", "3");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("piscst", "varchar", "4");
  DefineCampo("tipodecalculopis", "varchar", "15");
  DefineCampo("pisvbc", "double", "16,4");
  DefineCampo("pisppis", "double", "16,4");
  DefineCampo("pisvpis", "double", "16,4");
  DefineCampo("pisvaliqprod", "double", "16,4");
  DefineCampo("tipodecalculopisst", "varchar", "15");
  DefineCampo("pisstvbc", "double", "16,4");
  DefineCampo("pisstppis", "double", "16,4");
  DefineCampo("pisstvaliqprod", "double", "16,4");
  DefineCampo("pisstvpis", "double", "16,4");
  DefineCampo("tipodecalculocofins", "varchar", "15");
  DefineCampo("cofcst", "varchar", "4");
  DefineCampo("cofvbc", "double", "16,4");
  DefineCampo("cofpcofins", "double", "16,4");
  DefineCampo("cofvcofins", "double", "16,4");
  DefineCampo("cofvaliqprod", "double", "16,4");
  DefineCampo("tipodecalculocofinsst", "varchar", "15");
  DefineCampo("cofstvbc", "double", "16,4");
  DefineCampo("cofstpcofins", "double", "16,4");
  DefineCampo("cofstvcofins", "double", "16,4");
  DefineCampo("cofstvaliqprod", "double", "16,4");
  DefineCampo("vl_pis_ret", "double", "16,4");
  DefineCampo("vl_cofins_ret", "double", "16,4");
  DefineCampo("nat_bc_cred", "varchar", "2");
  DefineCampo("pis_nat_retencao", "varchar", "2");
  DefineCampo("cofins_nat_retencao", "varchar", "2");
  DefineCampo("ValorAcrescimo", "double", "16,4");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("tipotributo", "varchar", "1");
  CriaArquivoSql("rede", "movdet", Conexao);
  IndexaSql("rede", "movdet", "OuEmpNum", "Empresa,Numero", Conexao);
  // The data repairs below are direct SQL and run on the network connection, after CriaArquivoSql
  // so that their columns exist.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Null and empty text both count as missing. Once a line has a type it no longer matches, so
  // running this again changes only new lines without one.
  SqlRepete("update movdet set tipo='2' where tipo='' or tipo is null", BancoRede);
  // Reads tanque, so that table has to exist first. Each line takes the code of the tank with the
  // same name and company: a line of company A on T1 gets the code of A's T1, not B's. A line with
  // no such tank keeps its code because of the inner join, and one whose code differs from its
  // tank's is overwritten on each run.
  SqlRepete(
      "update movdet inner join tanque on movdet.tanque=tanque.nome and movdet.empresa=tanque.empresa "
      "set movdet.codigo=tanque.codigo",
      BancoRede);
  // Takes the table by name, so it comes after movdet has been created.
  AlteraTiposImposto("movdet", BancoRede);
}
