// Table routines. Companies of the group, counters, workstation registry, sessions, serial numbers and the production
// registers.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"

using namespace kvschema;

namespace {

// Columns of seriecp, shared by serievn.
void CamposSerieCp() {
  // Adds the columns to the pending list and creates nothing itself. DefineCampo takes no table
  // name, so the list belongs to whichever table the next CriaArquivoSql names; a caller must
  // follow this helper with that call before defining columns for anything else. A column added
  // here reaches both seriecp and serievn.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("CodigoBarra", "varchar", "22");
  DefineCampo("Contagem", "varchar", "1");
}

}  // namespace

// empresa: one company of the group.
void TGenericoDb::CriaEmpresa(QObject*, TZConnection* Conexao) { CriaEmpresaNaVez(Conexao, nullptr); }

void TGenericoDb::CriaEmpresaNaVez(TZConnection* Conexao, VezTravaRede* Vez) {
  // The columns gathered from here on become the empresa table only at CriaArquivoSql below.
  // Nothing that defines columns for another table may run in between, or the two lists would mix;
  // this is why the configgeral routine is called only after the table is made.
  DefineCampo("Recno", "int");
  DefineCampo("Ativo", "varchar", "1");
  DefineCampo("id_Empresa", "int");
  // The company's name, limited to 15 characters. The serial tables hold their company in an
  // Empresa column of the same width, so widening one without the others would leave names that
  // don't fit there.
  DefineCampo("Descricao", "varchar", "15");
  DefineCampo("NumeroVenda", "int");
  DefineCampo("NumeroCompra", "int");
  DefineCampo("NumeroCompraConsignada", "int");
  DefineCampo("NumeroOrcamento", "int");
  DefineCampo("NumeroOrcamentoCancelado", "int");
  DefineCampo("NumeroOrdemServico", "int");
  DefineCampo("NumeroEntradaInterna", "int");
  DefineCampo("NumeroSaidaInterna", "int");
  DefineCampo("NumeroPedido", "int");
  DefineCampo("NumeroFrete", "int");
  DefineCampo("NumeroCobranca", "int");
  DefineCampo("NumeroPrePedido", "int");
  DefineCampo("NumeroPedidoFornecedor", "int");
  DefineCampo("numeroDevolucaoFornecedor", "int");
  DefineCampo("NumeroRateio", "int");
  DefineCampo("NumeroReserva", "int");
  DefineCampo("NumeroReservaCancelada", "int");
  DefineCampo("NumeroRateioAutomatico", "int");
  DefineCampo("NumeroDistribuir", "int");
  DefineCampo("NumeroConsumo", "int");
  DefineCampo("NumeroOrvanta", "int");
  DefineCampo("NumeroQuimbel", "int");
  DefineCampo("NumeroBens", "int");
  DefineCampo("NumeroNumDocumento", "int");
  DefineCampo("NumeroProducao", "int");
  DefineCampo("NumeroVendaCancelada", "int");
  DefineCampo("numerovendaconsignada", "int");
  DefineCampo("NumeroDevolucaoCliente", "int");
  DefineCampo("numerogradeentrada", "int");
  DefineCampo("numerogradesaida", "int");
  DefineCampo("Numeroperda", "int");
  DefineCampo("NumeroAtendimento", "int");
  DefineCampo("NumeroTransporte", "int");
  DefineCampo("NumeroPesquisa", "int");
  DefineCampo("NumeroCalimo", "int");
  DefineCampo("NumeroDevolucaoConsignacao", "int");
  DefineCampo("NumeroExpedicao", "int");
  DefineCampo("NumeroProducaoOrcamento", "int");
  DefineCampo("NumeroProducaoOrcamentoCancelado", "int");
  DefineCampo("NumeroDoc", "int");
  // This number and NumeroDav are bigint where the other document numbers are int, which ends at
  // 2147483647. The matching PreVenda and Dav columns of contador are bigint too; narrowing either
  // side would leave numbers that one table can hold and the other can't.
  DefineCampo("NumeroPrevenda", "bigint");
  DefineCampo("NumeroDav", "bigint");
  DefineCampo("NumNotaFiscal", "int");
  DefineCampo("NumNotaFiscalServico", "int");
  DefineCampo("NumNotaFiscalEletronica", "int");
  DefineCampo("NumNotaFiscalEletronicaServico", "int");
  DefineCampo("NumNotaFiscalConsumidorEletronica", "int");
  DefineCampo("NfceToken", "varchar", "36");
  DefineCampo("NfceCSC", "varchar", "255");  // kept through the secret store
  DefineCampo("serienotafiscal", "varchar", "5");
  DefineCampo("NumeroLocacao", "int");
  DefineCampo("NumeroTeste", "int");
  DefineCampo("NumeroRps", "int");
  DefineCampo("NumeroProjeto", "int");
  DefineCampo("teste", "int");
  DefineCampo("desktophalvani", "int");
  DefineCampo("webproducao", "int");
  DefineCampo("webteste", "int");
  DefineCampo("codigomerial", "varchar", "7");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("Cidade", "varchar", "40");
  DefineCampo("CNPJ", "varchar", "30");
  DefineCampo("CGA", "varchar", "30");
  DefineCampo("InscricaoEstadual", "varchar", "30");
  DefineCampo("RazaoSocial", "varchar", "60");
  DefineCampo("SiglaEstado", "varchar", "2");
  DefineCampo("FaxEstado", "varchar", "20");
  DefineCampo("CodigoConvenio", "varchar", "1");
  DefineCampo("CodigoNatureza", "varchar", "1");
  DefineCampo("CodigoArquivo", "varchar", "1");
  DefineCampo("CodigoCnae", "varchar", "7");
  DefineCampo("Endereco", "varchar", "100");
  // The house number of the address, as text of at most five characters: "1250A" fits, "1250-A"
  // doesn't. In the serial tables a column of the same name holds something else.
  DefineCampo("Numero", "varchar", "5");
  DefineCampo("Complemento", "varchar", "22");
  DefineCampo("Bairro", "varchar", "15");
  DefineCampo("Cep", "varchar", "10");
  DefineCampo("Contato", "varchar", "28");
  DefineCampo("Telefone", "varchar", "20");
  DefineCampo("Serial", "varchar", "20");
  DefineCampo("NumeroSequencial", "varchar", "3");
  // The image lies in the company's own row, so a "select *" on empresa brings it along. Name the
  // columns wanted when the logo isn't needed.
  DefineCampo("Logomarca", "longblob");
  DefineCampo("InscricaoMunicipal", "varchar", "20");
  DefineCampo("farmaciausuario", "varchar", "20");
  DefineCampo("farmaciasenha", "varchar", "255");  // kept through the secret store
  DefineCampo("farmaciaambiente", "varchar", "15");
  DefineCampo("farmaciapagamento", "varchar", "30");
  DefineCampo("NumMDFe", "int");
  DefineCampo("seriemdfe", "varchar", "5");
  DefineCampo("NumCTe", "int");
  DefineCampo("rntrc", "varchar", "15");
  DefineCampo("seriecte", "varchar", "5");
  DefineCampo("suframa", "varchar", "12");
  DefineCampo("SpedIdentificacaoEstabelecimento", "varchar", "60");
  DefineCampo("SpedContadorNome", "varchar", "60");
  DefineCampo("SpedContadorCnpj", "varchar", "20");
  DefineCampo("SpedContadorCpf", "varchar", "14");
  DefineCampo("SpedContadorCrc", "varchar", "20");
  DefineCampo("SpedContadorCidade", "varchar", "30");
  DefineCampo("SpedContadorCidadeCodigo", "varchar", "10");
  DefineCampo("SpedContadorCep", "varchar", "12");
  DefineCampo("SpedContadorEndereco", "varchar", "60");
  DefineCampo("SpedContadorNum", "varchar", "10");
  DefineCampo("SpedContadorComplemento", "varchar", "60");
  DefineCampo("SpedContadorBairro", "varchar", "60");
  DefineCampo("SpedContadorEmail", "varchar", "100");
  DefineCampo("SpedContadorFone", "varchar", "15");
  DefineCampo("SpedContadorFax", "varchar", "15");
  DefineCampo("spedcod_cta", "varchar", "60");
  DefineCampo("EmpresaNomeCompleto", "varchar", "50");
  DefineCampo("VendaMensagem", "varchar", "90");
  DefineCampo("VendaDados", "varchar", "90");
  // One-letter flags. For those listed in Bandeiras below, null means "not decided for this
  // company yet" and is what makes the end of this routine fill in "T" or "F". Giving such a
  // column a default value would hide the null, and the company would no longer take over the
  // network option.
  DefineCampo("atividadenfeipibaseicms", "char", "1");
  DefineCampo("nfebasecalculocomfrete", "char", "1");
  DefineCampo("nfeobservacaopadrao", "char", "1");
  DefineCampo("nfedestacaricmsnormal", "char", "1");
  DefineCampo("nfebasecalculocomipi", "char", "1");
  DefineCampo("nfebasecalculocomacrescimo", "char", "1");
  DefineCampo("calcularicmsretido", "char", "1");
  DefineCampo("calcularreducaoicmscpf", "char", "1");
  DefineCampo("empresasimplesnacional", "char", "1");
  DefineCampo("icmsvendaestadocliente", "char", "1");
  DefineCampo("usarformulapersonalizadaicm", "char", "1");
  DefineCampo("nfecalcimportacaoalternativo", "char", "1");
  DefineCampo("spedfiscIND_EXP", "varchar", "2");
  DefineCampo("spedfiscIND_CCRF", "varchar", "2");
  DefineCampo("spedfiscIND_COMB", "varchar", "2");
  DefineCampo("spedfiscIND_USINA", "varchar", "2");
  DefineCampo("spedfiscIND_VA", "varchar", "2");
  DefineCampo("spedfiscIND_EE", "varchar", "2");
  DefineCampo("spedfiscIND_CART", "varchar", "2");
  DefineCampo("spedfiscIND_FORM", "varchar", "2");
  DefineCampo("spedfiscIND_AER", "varchar", "2");
  DefineCampo("spedfiscIND_GIAF1", "varchar", "2");
  DefineCampo("spedfiscIND_GIAF3", "varchar", "2");
  DefineCampo("spedfiscIND_GIAF4", "varchar", "2");
  DefineCampo("nfseNatureza", "varchar", "50");
  DefineCampo("nfseRegime", "varchar", "50");
  DefineCampo("nfseTipo", "varchar", "50");
  DefineCampo("nfseIncentivo", "varchar", "10");
  DefineCampo("nfseIss", "varchar", "20");
  DefineCampo("nfseCodigo", "varchar", "20");
  DefineCampo("nfseEmail", "varchar", "1");
  DefineCampo("cfop_padrao_lojakelvor", "varchar", "5");
  DefineCampo("nfseNomeCertificado", "varchar", "200");
  DefineCampo("nfseNomePrestadorLogo", "varchar", "200");
  DefineCampo("nfseAmbiente", "varchar", "1");
  DefineCampo("nfseTipoEnvio", "varchar", "1");
  DefineCampo("nfseImpressao", "varchar", "1");
  // From here on the order matters: the table must exist before it is indexed, tested for rows or
  // updated.
  CriaArquivoSql("rede", "empresa", Conexao);
  IndexaSql("rede", "empresa", "descricao", "descricao", Conexao);
  IndexaSql("rede", "empresa", "id_Empresa", "id_Empresa", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Only an empty table gets the starting company, so running the routine again adds no second
  // one. The insert names neither id_empresa nor the tax flags; the statements further down
  // complete the row, which is why they come after this block and run for old and new companies
  // alike.
  if (Vazia("empresa", "recno", BancoRede)) {
    // Series 1 of the NF-e and NFC-e, as most shops issue: the first note needs no
    // detour through the company's register.
    Sql("insert into empresa (descricao,ativo,serienotafiscal) VALUES ('Empresa','S','1')", BancoRede);
    // The first workstation works for that company.
    const QString TabelaConfig = NomeTabelaMaquina("configgrl");
    // The configuration table is in the workstation's local database and may not have the column
    // yet, in which case the update would fail, so it is skipped. The update has no where clause
    // and sets every row of that table. The text must equal the descricao inserted above, since
    // the company is referred to by that name.
    if (TemColuna(ConexaoLocal(), TabelaConfig, "empresalocal"))
      SqlLocalMostra("update " + TabelaConfig + " set empresalocal='Empresa'");
  }
  // Gives an id to companies that have none, taken from their own recno: a row with recno 7 and
  // id_empresa null or 0 gets 7, while a row that already has id_empresa 3 keeps it. Once all are
  // filled, running it again changes nothing.
  Sql("update empresa set id_empresa=recno where id_empresa is null or id_empresa=0", BancoRede);
  // Null and empty both count as active. Any other value stays, so a company that was deliberately
  // given another status isn't switched back on at the next run.
  Sql("update empresa set Ativo='S' where (Ativo is null) or (Ativo='')", BancoRede);
  EmpresaDoClienteExemplo(BancoRede);
  // The recno column stands for the whole table here: if it can't be found, configgeral is made
  // now, before the options are read below. Vez is handed on as received, so the nested routine
  // works with the same turn as this one; through CriaEmpresa it is nullptr.
  if (!TemColuna(BancoRede, "configgeral", "recno")) CriaConfigGeralNaVez(Conexao, Vez);
  // A company without one of the tax flags takes the network option of the same
  // name; the companies that already have the flag keep their value.
  static const char* const Bandeiras[] = {
      "atividadenfeipibaseicms", "nfebasecalculocomfrete",     "nfeobservacaopadrao",    "nfedestacaricmsnormal",
      "nfebasecalculocomipi",    "calcularicmsretido",         "calcularreducaoicmscpf", "empresasimplesnacional",
      "icmsvendaestadocliente",  "usarformulapersonalizadaicm"};
  // Builds one query that counts the nulls of all ten flags in a single pass, instead of one query
  // per flag. In MySQL "x is null" yields 1 or 0, so the sum is the number of companies without
  // the flag: with three companies of which one has no value, it is 1.
  QStringList Contagem;
  for (const char* Bandeira : Bandeiras) Contagem << QStringLiteral("sum(%1 is null)").arg(QLatin1String(Bandeira));
  // The columns come back in the order of Bandeiras, and the loop relies on this to pair Nulos[i]
  // with Bandeiras[i]. A new flag therefore only has to be added to the array, provided that
  // empresa has a column of that name.
  const QStringList Nulos = Linha(BancoRede, "select " + Contagem.join(',') + " from empresa");
  // Both limits are checked, so an empty or short result ends the loop early instead of reading
  // past either list.
  for (int i = 0; i < Nulos.size() && i < int(std::size(Bandeiras)); ++i) {
    // Flags that every company already has cost no further query. With no companies at all the
    // sums are null rather than 0; text that isn't a number converts to 0 and is skipped here as
    // well.
    if (Nulos[i].toInt() <= 0) continue;
    const QString Bandeira = QLatin1String(Bandeiras[i]);
    // The option is looked up in cfblob under the same name as the column, so renaming a flag
    // means renaming it in both places.
    const QString Estado = Valor(BancoRede, "select status from cfblob where nome=" + Aspas(Bandeira) + " limit 0,1");
    // Only an option that is exactly "T" gives "T"; everything else becomes "F". The where clause
    // spares companies with a value of their own: if one of three has null and the option is "T",
    // only that one is written. Since the null is then gone, a later change of the network option
    // no longer reaches this company through this routine.
    Sql("update empresa set " + Bandeira + "=" + Aspas(Estado == "T" ? "T" : "F") + " where " + Bandeira + " is null",
        BancoRede);
  }
}

// contadorcodigo: the last code drawn for each register numbered one above the last (ProximoCodigo), and the
// row "clicont.numerocontrato" a customer contract's posting locks while it draws its number
// (InsereContratoCliente); made by a literal statement, since its key is the column's name.
void TGenericoDb::CriaContadorCodigo(QObject*, TZConnection* Conexao) {
  // The statement arrives complete from SqlCriaContadorCodigo, so this routine uses neither
  // DefineCampo nor CriaArquivoSql. A change to the columns belongs in that function.
  Sql(SqlCriaContadorCodigo(), ConexaoRede(Conexao), true);
}

// travarede: the locks of work that one workstation of the shop runs at a time (TTravaRede); made by a literal
// statement, since its key is the work's name.
void TGenericoDb::CriaTravaRede(QObject*, TZConnection* Conexao) { Sql(SqlCriaTravaRede(), ConexaoRede(Conexao), true); }

// contador: a single row with the last number issued for each kind of document and the two-digit current year AnoAtual;
// the counter routine reads a kind's column and writes it back advanced.
void TGenericoDb::CriaContador(QObject*, TZConnection* Conexao) {
  // One column per kind of document, side by side in a single row, so a new kind means a new
  // column here rather than a new row.
  DefineCampo("Recno", "int");
  DefineCampo("AnoAtual", "varchar", "2");
  DefineCampo("NumDocumento", "int");
  DefineCampo("NumNotaFiscal", "int");
  DefineCampo("NumNotaFiscalServico", "int");
  DefineCampo("OS", "int");
  DefineCampo("Venda", "int");
  DefineCampo("Reserva", "int");
  DefineCampo("ReservaCancelada", "int");
  DefineCampo("VendaConsignada", "int");
  DefineCampo("VendaCancelada", "int");
  DefineCampo("Compra", "int");
  DefineCampo("CompraConsignada", "int", "0");
  DefineCampo("Orcamento", "int");
  DefineCampo("OrcamentoCancelado", "int");
  DefineCampo("PrePedido", "int");
  DefineCampo("EntradaInterna", "int");
  DefineCampo("Saidainterna", "int");
  DefineCampo("Pedido", "int");
  DefineCampo("Pesquisa", "int");
  // PreVenda and Dav are bigint, as are NumeroPrevenda and NumeroDav in empresa; keep the two
  // tables alike.
  DefineCampo("PreVenda", "bigint");
  DefineCampo("Dav", "bigint");
  DefineCampo("PedidoFornecedor", "int");
  DefineCampo("DevolucaoFornecedor", "int");
  DefineCampo("DevolucaoCliente", "int");
  DefineCampo("Gradeentrada", "int");
  DefineCampo("Gradesaida", "int");
  DefineCampo("DevolucaoConsignacao", "int");
  DefineCampo("Expedicao", "int");
  DefineCampo("Transporte", "int");
  DefineCampo("Frete", "int");
  DefineCampo("Tef", "int");
  DefineCampo("Cobranca", "int");
  DefineCampo("Producao", "int");
  DefineCampo("Atendimento", "int");
  DefineCampo("Calimo", "int");
  DefineCampo("Quimbel", "int");
  DefineCampo("Consumo", "int");
  DefineCampo("Rateio", "int");
  DefineCampo("RateioAutomatico", "int");
  DefineCampo("ProducaoOrcamento", "int");
  DefineCampo("ProducaoOrcamentoCancelado", "int");
  DefineCampo("Bens", "int");
  DefineCampo("Doc", "int");
  DefineCampo("Distribuir", "int");
  DefineCampo("perda", "int");
  DefineCampo("orvanta", "int");
  DefineCampo("locacao", "int");
  DefineCampo("teste", "int");
  DefineCampo("desktophalvani", "int");
  DefineCampo("webproducao", "int");
  DefineCampo("webteste", "int");
  DefineCampo("rps", "int");
  DefineCampo("Projeto", "int");
  DefineCampo("ContratoPelimar", "int");
  DefineCampo("NumMDFe", "int");
  DefineCampo("NumCTe", "int");
  DefineCampo("Atendido", "int");
  DefineCampo("Pendente", "int");
  DefineCampo("ClienteAtendendo", "int");
  DefineCampo("ServicoAtendendo", "int");
  DefineCampo("NumNotaFiscalEletronica", "int");
  DefineCampo("NumNotaFiscalEletronicaServico", "int");
  DefineCampo("NumNotaFiscalConsumidorEletronica", "int");
  CriaArquivoSql("rede", "contador", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The test keeps the table at one row however often the routine runs. Only the year is given,
  // leaving the counters at their columns' defaults. It comes from the database server's clock,
  // not the workstation's, as two digits: in 2031 the row starts with "31".
  if (Vazia("contador", "recno", BancoRede))
    Sql("insert into contador (anoatual) VALUES (date_format(now(),'%y'))", BancoRede);
}

// maquinarede: one assignment of a workstation number.
void TGenericoDb::CriaMaquinaRede(QObject*, TZConnection* Conexao) {
  // Also run on its own at the start: a new table gets its index in the statement that makes it.
  kv::criador::Rotina rotina;
  DefineCampo("Recno", "int");
  DefineCampo("Data", "date");
  DefineCampo("NumeroSerie", "varchar", "50");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Operador", "varchar", "40");
  // rotina lives until the end of the function, so the creation and the index below both happen
  // within it. Moving either call out of its scope would separate the index from the statement
  // that makes the table.
  CriaArquivoSql("rede", "maquinarede", Conexao);
  // The serial number leads the index, so it serves a search by serial number alone as well as by
  // serial number and workstation, but not one by workstation alone.
  IndexaSql("rede", "maquinarede", "NumeroSerieMaquina", "NumeroSerie,maquina", Conexao);
}

// usuario: one logged-in user of the program.
void TGenericoDb::CriaUsuario(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Usuario", "varchar", "40");
  DefineCampo("id_vendedor", "int");
  DefineCampo("Micro", "varchar", "40");
  DefineCampo("Sistema", "varchar", "60");
  DefineCampo("Data", "datetime");
  DefineCampo("DataAtividade", "datetime");
  DefineCampo("Bloqueio", "varchar", "1");
  DefineCampo("versao", "varchar", "15");
  DefineCampo("setor", "varchar", "30");
  DefineCampo("sexo", "varchar", "1");
  DefineCampo("Foto", "longblob");
  // The reduced pictures are plain blobs, which hold at most 65535 bytes in MySQL; the full
  // picture needs the longblob above.
  DefineCampo("Foto48x48", "blob");
  DefineCampo("Foto32x32", "blob");
  DefineCampo("Foto22x22", "blob");
  DefineCampo("IdFoto22", "int");
  DefineCampo("tipo", "varchar", "20");
  CriaArquivoSql("rede", "usuario", Conexao);
  IndexaSql("rede", "usuario", "id_vendedor", "id_vendedor", Conexao);
}

// usutmp: a scratch copy of a user entry (user, login, last activity, status, sector, photo) for the assistant's user
// window, which empties it.
void TGenericoDb::CriaUsuTmp(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The columns shared with usuario have the same types and widths there, so an entry can be
  // copied without being cut. Widen them in both tables together.
  DefineCampo("Usuario", "varchar", "40");
  DefineCampo("Data", "datetime");
  DefineCampo("DataAtividade", "datetime");
  DefineCampo("status", "varchar", "1");
  DefineCampo("setor", "varchar", "30");
  DefineCampo("Foto", "longblob");
  CriaArquivoSql("rede", "usutmp", Conexao);
  IndexaSql("rede", "usutmp", "Usuario", "Usuario", Conexao);
}

// serie: one serial number (or individual barcode) of a product in stock.
void TGenericoDb::CriaSerie(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("CodigoBarra", "varchar", "22");
  CriaArquivoSql("rede", "serie", Conexao);
  // Product first, company second: the index finds a product's serials in one company and also
  // across all companies. The next index does the same starting from the barcode.
  IndexaSql("rede", "serie", "empcodse", "codigo,empresa", Conexao);
  IndexaSql("rede", "serie", "empcodbarse", "codigobarra,empresa", Conexao);
}

// The serials of a document's product: the count a lowered line makes of them
// under lock holds only that product's rows of the document.
void TGenericoDb::IndexaSeriaisDoItem(const QString& Tabela, TZConnection* Conexao) {
  // Numero is the document and Codigo the product. An engine that locks the rows it scans, such as
  // InnoDB, would without this index also hold rows of other documents during a locking count, and
  // workstations would wait for each other. The name NumCod can serve both tables because MySQL
  // index names are local to their table.
  IndexaSql("rede", Tabela, "NumCod", "Numero,Codigo", Conexao);
}

// seriecp: one serial number entered in a purchase document.
void TGenericoDb::CriaSerieCp(QObject*, TZConnection* Conexao) {
  // The helper only fills the column list, so CriaArquivoSql must come directly after it, and both
  // indexes after that.
  CamposSerieCp();
  CriaArquivoSql("rede", "seriecp", Conexao);
  // Led by the barcode, so it helps when a serial is looked up by its code; finding a document's
  // serials relies on the separate index made next.
  IndexaSql("rede", "seriecp", "empcodcp", "CodigoBarra,codigo,empresa", Conexao);
  IndexaSeriaisDoItem(QStringLiteral("seriecp"), Conexao);
}

// serievn: one serial number sold in a sale document.
void TGenericoDb::CriaSerieVn(QObject*, TZConnection* Conexao) {
  // Same columns as seriecp by way of the shared helper. A column wanted for sales alone must be
  // defined here, after this call and before CriaArquivoSql.
  CamposSerieCp();
  CriaArquivoSql("rede", "serievn", Conexao);
  IndexaSql("rede", "serievn", "empcodvn", "CodigoBarra,codigo,empresa", Conexao);
  IndexaSeriaisDoItem(QStringLiteral("serievn"), Conexao);
}

// impressaotipo: one print form offered for a module.
void TGenericoDb::CriaImpressaoTipo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Modulo", "varchar", "30");
  DefineCampo("versao", "varchar", "5");
  DefineCampo("versaocompleta", "varchar", "15");
  DefineCampo("NomeResumido", "varchar", "15");
  DefineCampo("SintaxeSql", "varchar", "50");
  DefineCampo("tituloformulario", "varchar", "50");
  DefineCampo("nomeformulario", "varchar", "50");
  DefineCampo("ativo", "varchar", "1");
  DefineCampo("descricao", "longblob");
  CriaArquivoSql("rede", "impressaotipo", Conexao);
}

// dolar: the dollar rate of one day (Data).
void TGenericoDb::CriaDolar(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Data", "date");
  // "16,4" allows 16 digits in all, four of them after the point, so a rate of 5.43217 is stored
  // as 5.4322.
  DefineCampo("Valor", "double", "16,4");
  DefineCampo("ValorOficial", "double", "16,4");
  CriaArquivoSql("rede", "dolar", Conexao);
}

// Operador: one operator of the production module (id_operador, name).
void TGenericoDb::CriaOperador(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_operador", "int");
  DefineCampo("Operador", "varchar", "30");
  CriaArquivoSql("rede", "operador", Conexao);
  IndexaSql("rede", "operador", "id_operador", "id_operador", Conexao);
  IndexaSql("rede", "operador", "Operador", "Operador", Conexao);
  // Operators without an id take their recno: recno 4 with id_operador null or 0 becomes id 4.
  // Existing ids stay, and a row later added without one is filled at the next run. It must follow
  // CriaArquivoSql, which makes the column.
  Sql("update operador set id_operador=recno where id_operador is null or id_operador=0", ConexaoRede(Conexao));
}

// Maquina: one machine of the production module (id_maquina, name, productivity and its relation unit Relacao).
void TGenericoDb::CriaMaquina(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_maquina", "int");
  // Here the name of a production machine, up to 30 characters; in maquinarede the column of the
  // same name is the two-character workstation number. The two aren't interchangeable in a join.
  DefineCampo("Maquina", "varchar", "30");
  DefineCampo("Produtividade", "double", "16,4");
  DefineCampo("Relacao", "varchar", "3");
  CriaArquivoSql("rede", "maquina", Conexao);
  IndexaSql("rede", "maquina", "id_maquina", "id_maquina", Conexao);
  IndexaSql("rede", "maquina", "Maquina", "Maquina", Conexao);
  // Same rule as for operators: only a null or zero id_maquina is replaced by the row's recno, so
  // ids already referred to elsewhere don't change.
  Sql("update maquina set id_maquina=recno where id_maquina is null or id_maquina=0", ConexaoRede(Conexao));
}
