// The structuring runs of the start-up maintenance and the small routines the
// runs and the schema module call.
#include <algorithm>

#include <QFile>
#include <QSet>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/CriadorTabelas.h"
#include "db/EstruturaApoio.h"
#include "db/EstruturaTabelas.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/IdsUnicos.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/LoginConsole.h"
#include "db/OpcoesConfiguracao.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"

namespace {

using G = TGenericoDb;
using Rotina = void (TGenericoDb::*)(QObject*, TZConnection*);

// The shop database's routines, in the order of the run. A routine that reads or
// fixes data from another table comes after that table's routine: the companies
// and the bank accounts before the payables' history, the till before the sales.
const Rotina RotinasRede[] = {
    &G::CriaRecPag,
    &G::CriaCep,
    &G::CriaCliente,
    &G::CriaEmpresa,
    &G::CriaConta,
    &G::CriaRecPagEco,
    &G::CriaHstConta,
    &G::CriaTipoCli,
    &G::CriaUnidade,
    &G::CriaEstoque,
    &G::CriaSeguro,
    &G::CriaKit,
    &G::CriaMaster,
    &G::CriaRevenda,
    &G::CriaRegistroE250,
    &G::CriaDanfeCFe,
    &G::CriaRegistroE116,
    &G::CriaVendedor,
    &G::CriaVenSenBlob,
    &G::CriaCcustos,
    &G::CriaConfigGeral,
    &G::CriaCfBlob,
    &G::CriaEtFabrica,
    &G::CriaRelacaoReboque,
    &G::CriaEtMontagem,
    &G::CriaAndamAT,
    &G::CriaAndamHS,
    &G::CriaCondutores,
    &G::CriaPonto,
    &G::CriaPontoOco,
    &G::CriaUfPercurso,
    &G::CriaSetor,
    &G::CriaUnidadeTransporteCarga,
    &G::CriaEtManutencao,
    &G::CriaSysMsg,
    &G::CriaAutorizaDownload,
    &G::CriaEmailPergunta,
    &G::CriaDanfeCTe,
    &G::CriaNotaReferencia,
    &G::CriaLacres,
    &G::CriaSysInt,
    &G::CriaAnomalia,
    &G::CriaLmc,
    &G::CriaOrvantaClassificacao,
    &G::CriaVeiculoFiscal,
    &G::CriaUsuTmp,
    &G::CriaNfeConhecimento,
    &G::CriaCaixa,
    &G::CriaVenda,
    &G::CriaVendaDet,
    &G::CriaTitulo01,
    &G::CriaTitulo02,
    &G::CriaTitulo03,
    &G::CriaTitulo04,
    &G::CriaTitulo05,
    &G::CriaTitulo06,
    &G::CriaTitulo07,
    &G::CriaTitulo08,
    &G::CriaTitulo09,
    &G::CriaTitulo10,
    &G::CriaTitulo11,
    &G::CriaTitulo12,
    &G::CriaGradeMovimento,
    &G::CriaPosVenda,
    &G::CriaConfigFiscal,
    &G::CriaKitPrima,
    &G::CriaFornec,
    &G::CriaOrgaoDt,
    &G::CriaCidade,
    &G::CriaGrupo,
    &G::CriaSubGrupo,
    &G::CriaEstado,
    &G::CriaUsuario,
    &G::CriaMargem,
    &G::CriaCivil,
    &G::CriaReligiao,
    &G::CriaEscVendedor,
    &G::CriaDentista,
    &G::CriaValidade,
    &G::CriaCotacao,
    &G::CriaIcAtividade,
    &G::CriaNFImp,
    &G::CriaBanco,
    &G::CriaConcluid,
    &G::CriaAtendCli,
    &G::CriaPosVendaHst,
    &G::CriaTribpiscofins,
    &G::CriaIndica,
    &G::CriaMoviHst,
    &G::CriaDetHst,
    &G::CriaCaixaHst,
    &G::CriaBordero,
    &G::CriaAssunto,
    &G::CriaPriori,
    &G::CriaTabOco,
    &G::CriaOcorreu,
    &G::CriaCliStdBy,
    &G::CriaHstCobra,
    &G::CriaEmail,
    &G::CriaSindicatoCipa,
    &G::CriaTransito,
    &G::CriaItTrans,
    &G::CriaLembrete,
    &G::CriaConfigCalimo,
    &G::CriaCiente,
    &G::CriaConvenio,
    &G::CriaAtividad,
    &G::CriaTipoSer,
    &G::CriaSituacao,
    &G::CriaFeriado,
    &G::CriaDolar,
    &G::CriaVendedorGrupoSalario,
    &G::CriaObsContribuinte,
    &G::CriaCcustop,
    &G::CriaExtra1,
    &G::CriaExtra2,
    &G::CriaExtra3,
    &G::CriaLigacao,
    &G::CriaNatureza,
    &G::CriaLembreteHst,
    &G::CriaVisiEmp,
    &G::CriaPais,
    &G::CriaRateio,
    &G::CriaSerie,
    &G::CriaSerieCp,
    &G::CriaTranspor,
    &G::CriaSint60A,
    &G::CriaProcedimento,
    &G::CriaPyRecpag,
    &G::CriaTributo,
    &G::CriaFarmaciaPopular,
    &G::CriaSaldoHst,
    &G::Crialocalcargadescarga,
    &G::CriaDepartamento,
    &G::CriaVeiculos,
    &G::CriaLmcNfEntrada,
    &G::CriaImgFastFood,
    &G::CriaImgGrupoFastFood,
    &G::CriaSysTip,
    &G::CriaPelContrato,
    &G::CriaPagParcial,
    &G::CriaOrgaoExpedidor,
    &G::CriaDocumentoIdentificacao,
    &G::CriaPelStatus,
    &G::CriaPelTipo,
    &G::CriaDescConvenio,
    &G::CriaPelAtividade,
    &G::CriaMalaCli,
    &G::CriaMalaCliDet,
    &G::CriaDocConta,
    &G::CriaConfigPelimar,
    &G::CriaGrade,
    &G::CriaEstoqueUnidade,
    &G::CriaTabCest,
    &G::CriaNatMovi,
    &G::CriaSpedF100,
    &G::CriaSpedF120,
    &G::CriaSpedF130,
    &G::CriaSpedF600,
    &G::CriaSpedF700,
    &G::CriaSpedF800,
    &G::CriaSped1,
    &G::CriaPisRetencao,
    &G::CriaValePedagio,
    &G::CriaSindicatoTipoContribuicao,
    &G::CriaMotivoCancela,
    &G::CriaDanfecc,
    &G::CriaConfigTablet,
    &G::CriaAtaParticipante,
    &G::CriaFornecAvaliacao,
    &G::CriaLmcVolumeVendido,
    &G::CriaConfigSardeno,
    &G::CriaCategoria_lojakelvor,
    &G::CriaCategoria_estoque_lojakelvor,
    &G::CriaMovTanque,
    &G::CriaSped1200_1210,
    &G::CriaPetVacina,
    &G::CriaPetDoseVacina,
    &G::CriaPetExame,
    &G::CriaSindicatoOrgao,
    &G::CriaPetExaAnimal,
    &G::CriaPetFotoExame,
    &G::CriaPetSituacao,
    &G::CriaConcluidAnexo,
    &G::CriaAtendcliAnexo,
    &G::CriaPromocoes,
    &G::CriaPetHabitacao,
    &G::CriaSindicatoObra,
    &G::CriaSindicatoDependente,
    &G::CriaParentesco,
    &G::CriaSenhaPerfil,
    &G::CriaPerfilGrupo,
    &G::CriaImpressaoTipo,
    &G::CriaFormaPag,
    &G::CriaNfeNfc,
    &G::Criapyvenda,
    &G::CriaSindicatoEmprego,
    &G::CriaCargoCipa,
    &G::CriaSindicatoMensalidade,
    &G::CriaPetMedicamento,
    &G::CriaCodOrigFornec,
    &G::CriaPetLaboratorio,
    &G::CriaDomingo,
    &G::CriaOutros,
    &G::CriaConvenioUs,
    &G::CriaProcede,
    &G::CriaCozinha,
    &G::CriaPeriapical,
    &G::CriaPeriodonto,
    &G::CriaCodPass,
    &G::CriaRadiog,
    &G::CriaRadiogDT,
    &G::CriaFotoRad,
    &G::CriaRadiogHst,
    &G::CriaTrabalhador,
    &G::CriaRelOc,
    &G::CriaCalimoPerfil,
    &G::CriaRadiogDTHst,
    &G::CriaSegunda,
    &G::CriaAgnHst,
    &G::CriaFotoRadHst,
    &G::CriaConversaHst,
    &G::CriaConversa,
    &G::CriaEnvelope,
    &G::CriaTerca,
    &G::CriaGrSolMovTablet,
    &G::CriaGrSolRelImg,
    &G::CriaQuarta,
    &G::CriaTorpedo,
    &G::CriaTabTorpedo,
    &G::CriaBens,
    &G::CriaBensDet,
    &G::CriaHomeAtendimentoResultado,
    &G::CriaRevendaContato,
    &G::CriaQuinta,
    &G::CriaProdtHst,
    &G::CriaApurado,
    &G::CriaApuradoMae,
    &G::CriaApuradoDet,
    &G::CriaApuradoMaeDet,
    &G::CriaSindicatoJuridico,
    &G::CriaSindicatoTriagem,
    &G::CriaSindicatoHomologacao,
    &G::CriaSindicatoLicitacao,
    &G::CriaTanque,
    &G::CriaBomba,
    &G::CriaPreco,
    &G::CriaMoviment,
    &G::CriaMovDet,
    &G::CriaEncerra,
    &G::CriaEncerraTanque,
    &G::CriaAfere,
    &G::CriaSexta,
    &G::CriaSabado,
    &G::CriaConfigSindicato,
    &G::CriaMaquinaRede,
    &G::CriaPetHemograma,
    &G::CriaRelDente,
    &G::CriaEqpt,
    &G::CriaTabOcor,
    &G::CriaSindicatoBase,
    &G::CriaVendedorCom,
    &G::CriaIntervencao,
    &G::CriaOcorreuHst,
    &G::CriaLogTablet,
    &G::CriaRandomico,
    &G::CriaSindicatoOutros,
    &G::CriaMesas,
    &G::CriaSerieVn,
    &G::CriaTemeriReceita,
    &G::CriaMotivo,
    &G::CriaCliPotContato,
    &G::CriaEspera,
    &G::CriaGruSub,
    &G::CriaLogradouro,
    &G::CriaSindicatoDocumento,
    &G::CriaSubGrupoBens,
    &G::CriaRevendaPot,
    &G::CriaBiblia,
    &G::CriaBairro,
    &G::CriaPetEspecie,
    &G::CriaSindicatoComunicacao,
    &G::CriaGrupoBens,
    &G::CriaHomeTecnicoResultado,
    &G::CriaObsCoz,
    &G::CriaSindicatoCalculo,
    &G::CriaSpedE520_E530,
    &G::CriaCorreio,
    &G::CriaAmigos,
    &G::CriaSindicatoDsst,
    &G::CriaDicas,
    &G::CriaTermPreConta,
    &G::CriaEspDente,
    &G::CriaPisCredito,
    &G::CriaPetReceitaDet,
    &G::CriaOtica,
    &G::CriaClinica,
    &G::CriaTipoOculos,
    &G::CriaSindicatoViagem,
    &G::CriaSindicatoDespesa,
    &G::CriaSindicatoBeneficio,
    &G::CriaDanfeMdfe,
    &G::CriaPetPeso,
    &G::CriaAta,
    &G::CriaPisAnp,
    &G::CriaDanfe,
    &G::CriaLmcEstoqueAbertura,
    &G::CriaTribipi,
    &G::CriaDestino,
    &G::CriaOrdemColeta,
    &G::CriaPisServico,
    &G::CriaPetPelagem,
    &G::CriaGeneroItem,
    &G::CriaSindicatoDsstPrg,
    &G::CriaVendedorAtividade,
    &G::CriaFornecContato,
    &G::CriaSelecao,
    &G::CriaIdioma,
    &G::CriaProfissao,
    &G::CriaInstrucao,
    &G::CriaTipoCurso,
    &G::CriaVendedorRotina,
    &G::CriaCursos,
    // The maker's catalogues the lookup-table editor opens: made here, so no
    // opening meets a missing table.
    &G::CriaModulos,
    &G::CriaVersao,
    &G::CriaTreinamento,
    &G::CriaVideoAula,
    &G::CriaWebHospedagem,
    &G::CriaWebTipo,
    &G::CriaDskHalStatus,
    &G::CriaDskHalTipo,
    &G::CriaPerfilBase,
    &G::CriaPerfilBancoNome,
    &G::CriaPerfilBancoStr,
    &G::CriaAgenda,
    &G::CriaSindicatoProcesso,
    &G::CriaGrSolRel,
    &G::CriaPrecoHora,
    &G::CriaPydetalhe,
    &G::CriaImpostoFormula,
    &G::CriaEtOcorrencia,
    &G::CriaCliMkt,
    &G::CriaConfigPet,
    &G::CriaCliPot,
    &G::CriaMigraTxt,
    &G::CriaPesquisa,
    &G::CriaPesquisaPer,
    &G::CriaPesquisaPerDet,
    &G::CriaTransfere,
    &G::CriaProjeto,
    &G::CriaFuncao,
    &G::CriaContat,
    &G::CriaContador,
    &G::CriaContadorCodigo,
    &G::CriaTravaRede,
    &G::CriaConfigGourmet,
    &G::CriaConfigOficina,
    &G::CriaPriSec,
    &G::CriaConfigVeltrane,
    &G::CriaConfigProducao,
    &G::CriaOperador,
    &G::CriaConfigSped,
    &G::CriaGradeDesc2,
    &G::CriaEstoqueReferencia,
    &G::CriaOsDet,
    &G::CriaOsDetHst,
    &G::CriaTempo,
    &G::CriaEtEntrega,
    &G::CriaEstoquePreco,
    &G::CriaIpi,
    &G::CriaClienteFidelidade,
    &G::CriaOs,
    &G::CriaOsHst,
    &G::CriaObsFisco,
    &G::CriaProdAtiv,
    &G::CriaDetalheCarga,
    &G::CriaCliapoio,
    &G::CriaGradeDesc1,
    &G::CriaTipoImp,
    &G::CriaEnderecoDanfe,
    &G::Criak280,
    &G::Criak280Detalhe,
    &G::CriaTabelaRelacaoXmlentrada,
    &G::CriaDanfeManifesto,
    &G::CriaProdutos,
    &G::CriaProducao,
    &G::CriaProdComplexidade,
    &G::CriaProcHst,
    &G::CriaProdHst,
    &G::CriaMatPrima,
    &G::CriaMatPHst,
    &G::CriaMaquina,
    &G::CriaProcesso,
    &G::CriaKitProcesso,
    &G::CriaPetRaca,
    &G::CriaPetPatologia,
    &G::CriaPetUrina,
    &G::CriaPetFezes,
    &G::CriaPetSangue,
    &G::CriaPetCoracao,
    &G::CriaPetMontado,
    &G::CriaPetOcorrencia,
    &G::CriaPetAnimal,
    &G::CriaPetConsulta,
    // The customers' contracts, the runs and duties of the organizer, the stages
    // of the projects and the e-mails waiting to go: shop tables like the others,
    // which no other routine makes.
    &G::CriaCliCont,
    &G::CriaIcExecutado,
    &G::CriaRotina,
    &G::CriaProjetoEtapa,
    &G::CriaProjetoEtapaAnexo,
    &G::CriaProjetoEtapaInfo,
    &G::CriaProjetoEtapaDebug,
    &G::CriaProjetoEtapaScript,
    &G::CriaProjetoOcorrencia,
    &G::CriaProjetoTabTipo,
    &G::CriaProjetoTabOrigem,
    &G::CriaPtEmailEnviar,
};

const Rotina RotinasTmp[] = {
    &G::CriaMaqVenTp,
    &G::CriaTmpAnalitic,
    &G::CriaTmpDre,
    &G::CriaTmpEmpresaV,
    &G::CriaTmpMarca,
    &G::CriaTmpTree,
    &G::CriaTmpVidro,
    &G::CriaTmpPagarTmp,
    &G::CriaTmpPizza,
    &G::CriaTmpPizzaTerm,
    &G::CriaTmpSysFun,
    &G::CriaTmpFimDia,
    &G::CriaTmpSangria,
    &G::CriaTmpGeral,
    &G::CriaTmpGrafico,
    &G::CriaTmpTexto,
    &G::CriaTmpMoviment,
    &G::CriaTmpRecPag,
    &G::CriaTmpCodBarra,
    &G::CriaTmpEtiqueta,
    &G::CriaTmpBoleto,
    &G::CriaTmpSaldo,
    &G::CriaTmpGrafExtrate,
    &G::CriaTmpParcela,
    &G::CriaTmpExtrat,
    &G::CriaTmpSerialTmp,
    &G::CriaTmpDiaSemana,
    &G::CriaTmpArqDistr,
    &G::CriaTmpVelocidade,
    &G::CriaTmpResumoRevenda,
    &G::CriaTmpKitTmp,
    &G::CriaTmpImpTab,
    &G::CriaTmpSangriaOf,
    &G::CriaTmpFPagar,
    &G::CriaTmpReceTmp,
    &G::CriaTmpGiro,
    &G::CriaTmpSint61R,
    &G::CriaTmpSint61,
    &G::CriaTmpSintegra,
    &G::CriaTmpCustos,
    &G::CriaTmpTotPri,
    &G::CriaTmpMoviTot,
    &G::CriaTmpMaster,
    &G::CriaTmpAgendaTmp,
    &G::CriaTmpTotMes,
    &G::CriaTmpRadioTmp,
    &G::CriaTmpLmpCompra,
    &G::CriaTmpLmpVenda,
    &G::CriaTmpLmc,
    &G::CriaTmpIcExecutando,
    &G::CriaTmpRelMkt,
    &G::CriaTmpTabelaSalario,
    &G::CriaTmpTotAnali,
    &G::CriaTmpDetalhe,
    &G::CriaTmpVenda,
    &G::CriaTmpVendaDet,
    &G::CriaTmpProdTmp,
    &G::CriaTmpMatPrimaTmp,
    &G::CriaTmpFluxo,
    &G::CriaTmpTotalMkt,
    &G::CriaTmpSolicitacaoTablet,
    &G::CriaTmpTabletPizza,
};

// The progress window of one run: open while the object lives; the table creator
// shows in it the table it is working on. The run is a structuring run of the
// creator (kv::criador::Rodada, opened after the window so that the last table is
// made before the window closes).
class JanelaProgresso {
public:
  JanelaProgresso(const QString& titulo, int maximo) : titulo_(titulo.section(QStringLiteral(" - ("), 0, 0)) {
    MostraProgresso(titulo, QStringLiteral("Criar"), QStringLiteral("iniciando..."), -1, maximo);
    kv::criador::defineProgresso([](const QString& texto, bool avanca) {
      MostraProgresso(QString(), QStringLiteral("andamento"), texto, avanca ? 1 : 0, 0);
    });
  }
  ~JanelaProgresso() {
    kv::criador::defineProgresso({});
    // Through the pause after the window closes the screen still says what was
    // done, until the next step says its own.
    MostraAlerta(titulo_ + QStringLiteral(" - concluído"));
    MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  }
  JanelaProgresso(const JanelaProgresso&) = delete;
  JanelaProgresso& operator=(const JanelaProgresso&) = delete;

private:
  QString titulo_;
};

QString legenda(const QString& inicio, const QString& texto) { return inicio + QStringLiteral(" - (") + texto + u')'; }

// The routines of the batch that may reconcile the option tree: in a run they
// are handed its turn, so that waiting for the tree's own lock (another
// workstation refreshing the options) keeps the run's lease alive.
struct RotinaComVez {
  Rotina DoLote;
  void (TGenericoDb::*NaVez)(TZConnection*, VezTravaRede*);
};
const RotinaComVez RotinasComVez[] = {{&G::CriaEmpresa, &G::CriaEmpresaNaVez},
                                      {&G::CriaConfigGeral, &G::CriaConfigGeralNaVez},
                                      {&G::CriaCfBlob, &G::CriaCfBlobNaVez}};

template <size_t N>
void executa(const Rotina (&rotinas)[N], TZConnection* conexao, VezTravaRede* vez = nullptr) {
  for (Rotina r : rotinas) {
    if (vez && !vez->Vivo()) return;
    const auto comVez = std::find_if(std::begin(RotinasComVez), std::end(RotinasComVez),
                                     [r](const RotinaComVez& c) { return c.DoLote == r; });
    if (vez && comVez != std::end(RotinasComVez)) (GenericoDb->*(comVez->NaVez))(conexao, vez);
    else (GenericoDb->*r)(nullptr, conexao);
  }
}

// Drops the tables whose names begin with "tmp" (any case) of the database of a
// connection. In a database other workstations share (this machine is the
// server, or the program runs in the cloud) only the scratch tables this
// workstation made are its to drop: another till's may be in the middle of its report.
template <typename Apaga>
void apagaTemporarias(const TZConnection& Rede, TZConnection* conexao, Apaga apaga, const QSet<QString>& Proprias) {
  const bool compartilhada = conexao == &Rede ||
                             (conexao->Database().compare(Rede.Database(), Qt::CaseInsensitive) == 0 &&
                              conexao->HostName() == Rede.HostName() && conexao->Port() == Rede.Port());
  for (const QString& tabela :
       kvschema::Coluna(conexao, QStringLiteral("select table_name from information_schema.tables where "
                                                "table_schema=database() and lower(table_name) like 'tmp%'")))
    if (kvschema::NomeSimples(tabela) && (!compartilhada || Proprias.contains(tabela.toLower())))
      apaga(QStringLiteral("drop table ") + tabela);
}

// One list per workstation number: a second program started from the same folder
// runs under another number, and its start must not drop what the first is using.
QString arquivoTemporariasDaEstacao() {
  return CaminhoPrograma(QStringLiteral("\\tmpestacao") + NumeroDestaEstacao() + QStringLiteral(".txt"));
}

// The SQL console's own login on the server of a connection; when the
// program's login may not make it, the log says why (the console says so too).
void garanteLoginConsole(TZConnection* conexao) {
  const QString motivo = kv::consolesql::GaranteLoginConsole(conexao);
  if (!motivo.isEmpty())
    GravaLog(QStringLiteral("Comando Sql"),
             QStringLiteral("O login próprio do console não foi criado no servidor: ") + motivo);
}

}  // namespace

bool EstruturaTabelasRede(TKvDb& Conexoes, const QStringList& OpcoesRede, const QString& Texto) {
  if (!GenericoDb) return false;
  // Workstations starting a new version together would each find a lookup list
  // empty and each put its first rows in: one structures the shop database at a
  // time. One that waited runs on what the other made: each table routine sees
  // its table as it is now, inside the lock, and seeds a list only when it is
  // still empty.
  return ExecutaComTravaRede(
      &Conexoes.Rede,
      {QStringLiteral("estrutura rede"),
       QStringLiteral("Aguardando outra estação estruturar as tabelas em rede..."),
       QStringLiteral("As tabelas em rede não foram estruturadas")},
      [&](VezTravaRede& vez) {
        JanelaProgresso janela(legenda(QStringLiteral("Estruturando tabelas em rede"), Texto), 403);
        {
          kv::criador::Rodada rodada;
          executa(RotinasRede, &Conexoes.Rede, &vez);
          if (!vez.Vivo()) return;
          AtualizaConfiguracaoGlobal(Conexoes, OpcoesRede, &vez);
        }
        // Each step of the end writes shared rows too: none starts once the
        // lock is lost.
        if (!vez.Vivo()) return;
        AvisaIdsRepetidos(GaranteIdsUnicos(&Conexoes.Rede));
        if (!vez.Vivo()) return;
        SelaSegredosAntigos(&Conexoes.Rede, kv::estrutura::local(Conexoes), TabelaConfigMaquina);
        if (!vez.Vivo()) return;
        garanteLoginConsole(&Conexoes.Rede);
        vez.Vivo(true);
      });
}

void EstruturaTabelasLocais(TKvDb& Conexoes, const QString& Texto) {
  if (!GenericoDb) return;
  JanelaProgresso janela(legenda(QStringLiteral("Estruturando Tabelas Locais ") + NumeroDestaEstacao(), Texto), 12);
  kv::criador::Rodada rodada;
  TZConnection* local = kv::estrutura::local(Conexoes);
  if (!VerificaTabela(local, TabelaConfigMaquina, QStringLiteral("recno"))) {
    const QString numero = NumeroDestaEstacao();
    const QStringList opcoes = GenericoDb->CatalogoOpcoesEstacao ? GenericoDb->CatalogoOpcoesEstacao() : QStringList();
    Conexoes.CriaConfigMaq({numero, opcoes});
    Conexoes.CriaMaqCfGrlBlob({numero, opcoes});
  }
  if (!VerificaTabela(local, QStringLiteral("ibptax"), QStringLiteral("codigo"))) GenericoDb->CriaIbptax();
  // A workstation's own server: the console's Local and Tmp pages log in there.
  if (local != &Conexoes.Rede &&
      (local->HostName() != Conexoes.Rede.HostName() || local->Port() != Conexoes.Rede.Port()))
    garanteLoginConsole(local);
}

void EstruturaTabelasTmp(TKvDb& Conexoes, const QString& Texto) {
  if (!GenericoDb) return;
  JanelaProgresso janela(legenda(QStringLiteral("Estruturando tabelas Tmp ") + NumeroDestaEstacao(), Texto), 75);
  kv::criador::Rodada rodada;
  executa(RotinasTmp, kv::estrutura::tmp(Conexoes));
}

void EstruturaTabelasMaq(TKvDb& Conexoes, const QString& Texto) {
  if (!GenericoDb) return;
  JanelaProgresso janela(legenda(QStringLiteral("Estruturando tabelas Maq ") + NumeroDestaEstacao(), Texto), 24);
  kv::criador::Rodada rodada;
  G& g = *GenericoDb;
  TZConnection* local = kv::estrutura::local(Conexoes);
  g.CriaMaqQuastroAlerta(nullptr, &Conexoes.Rede);
  kv::estrutura::executaLocal(local, QStringLiteral("drop table if exists impdup"));
  if (ChaveHalvani.isEmpty()) g.CriaLocEmpresaFtp(nullptr, local);
  static const Rotina locais[] = {&G::CriaMaqImpDup,
                                  &G::CriaLocMaqAjuste,
                                  &G::CriaLocMaqAjustePreco,
                                  &G::CriaLocMaqCfBalcao,
                                  &G::CriaLocMaqItBalcao,
                                  &G::CriaLocMaqDadosNF,
                                  &G::CriaLocMaqPetServico,
                                  &G::CriaLocMaqItPet,
                                  &G::CriaLocIcTarefa,
                                  &G::CriaLocImpCarne,
                                  &G::CriaLocConfigCarne,
                                  &G::CriaLocConfigDp,
                                  &G::CriaMaq};
  executa(locais, local);
  g.CriaMaqVenTp(nullptr, kv::estrutura::tmp(Conexoes));
  Conexoes.CriaConfigVersao(&Conexoes.Rede);
}

void ApagaArquivosTemporarios(TKvDb& Conexoes) {
  // The splash names the step; no progress window is opened for it.
  if (GenericoDb && GenericoDb->LegendaAbertura)
    GenericoDb->LegendaAbertura(QStringLiteral("Apagando arquivos temporários"));
  QSet<QString> proprias;
  QFile lista(arquivoTemporariasDaEstacao());
  if (lista.open(QIODevice::ReadOnly | QIODevice::Text))
    for (const QByteArray& l : lista.readAll().split('\n'))
      if (!l.trimmed().isEmpty()) proprias.insert(QString::fromUtf8(l.trimmed()).toLower());
  lista.close();
  TZConnection* local = kv::estrutura::local(Conexoes);
  apagaTemporarias(Conexoes.Rede, kv::estrutura::tmp(Conexoes),
                   [&](const QString& sql) { ExecutaSqlTmp(Conexoes, sql); }, proprias);
  apagaTemporarias(Conexoes.Rede, local, [&](const QString& sql) { kv::estrutura::executaLocal(local, sql); },
                   proprias);
  QFile::remove(arquivoTemporariasDaEstacao());
}

void RegistraTemporariaDaEstacao(const QString& Tabela) {
  QFile lista(arquivoTemporariasDaEstacao());
  if (lista.open(QIODevice::Append | QIODevice::Text)) lista.write(Tabela.toUtf8() + '\n');
}

QString ChaveMesa(const QString& Texto) {
  if (Texto.trimmed().toUpper() == u"BLC") return QStringLiteral("BLC");
  QString digitos;
  for (const QChar c : Texto)
    if (c >= u'0' && c <= u'9') digitos += c;
  const qint64 numero = digitos.isEmpty() ? 0 : InteiroDoTexto(digitos).value_or(0);
  return numero > 0 ? CompletaZeros(numero, 3) : QString();
}

namespace {

// The company's tables written in another form than the register's ("7" padded
// with blanks, as this routine once wrote them) take the register's form; where
// the register already holds that table, the other row gives it its open sale
// (when the register's row holds none) and goes.
void mesasNaFormaDoCadastro(TZConnection* Rede, const QString& CondicaoEmpresa) {
  auto executa = [&](const QString& sql) { ExecutaSqlSemReplicacao(sql, Rede, false, true); };
  const QList<QStringList> linhas = kvschema::Linhas(
      Rede, QStringLiteral("select recno,mesa,coalesce(situacao,''),coalesce(numerovenda,''),"
                           "coalesce(mesanumero,0) from mesas where 1=1") +
                CondicaoEmpresa + QStringLiteral(" order by recno"));
  for (const QStringList& l : linhas) {
    const QString recno = l.value(0), mesa = l.value(1);
    const QString chave = ChaveMesa(mesa);
    if (chave.isEmpty() || chave == mesa) continue;
    const QList<QStringList> cadastrada = kvschema::Linhas(
        Rede, QStringLiteral("select recno,coalesce(numerovenda,'') from mesas where mesa=") + EntreAspas(chave) +
                  CondicaoEmpresa + QStringLiteral(" and recno<>") + EntreAspas(recno) +
                  QStringLiteral(" order by recno limit 0,1"));
    if (cadastrada.isEmpty()) {
      executa(QStringLiteral("update mesas set mesa=") + EntreAspas(chave) +
              (InteiroDoTexto(l.value(4)).value_or(0) == 0 && chave != u"BLC"
                   ? QStringLiteral(",mesanumero=") + QString::number(InteiroDoTexto(chave).value_or(0))
                   : QString()) +
              QStringLiteral(" where recno=") + EntreAspas(recno));
      continue;
    }
    if (cadastrada.first().value(1).trimmed().isEmpty() && !l.value(3).trimmed().isEmpty())
      executa(QStringLiteral("update mesas set situacao=") + EntreAspas(l.value(2)) +
              QStringLiteral(",numerovenda=") + EntreAspas(l.value(3)) + QStringLiteral(" where recno=") +
              EntreAspas(cadastrada.first().value(0)));
    executa(QStringLiteral("delete from mesas where recno=") + EntreAspas(recno));
  }
}

}  // namespace

void AtualizaMesas(TZConnection* Rede, const QString& Empresa) {
  if (!Rede) return;
  auto executa = [&](const QString& sql) { ExecutaSqlSemReplicacao(sql, Rede, false, true); };
  // Today's sales of the given company only, their items and entries of that
  // company: another company numbers its own sales alike.
  const QString empresa = QStringLiteral(" and empresa=") + EntreAspas(Empresa);
  mesasNaFormaDoCadastro(Rede, empresa);
  const QList<QStringList> vendas =
      kvschema::Linhas(Rede, QStringLiteral("select numero,placa,observacao from venda where data=") +
                                 EntreAspas(DataSqlSemAspas(AgoraServidor().DataTexto)) + empresa);
  for (const QStringList& v : vendas) {
    const QString numero = v.value(0);
    // The table as the register keys it; a sale that names no table is none.
    const QString mesa = ChaveMesa(v.value(1));
    if (mesa.isEmpty()) continue;
    if (!kvschema::TemLinha(Rede, QStringLiteral("select recno from vendadet where numero=") + EntreAspas(numero) +
                                      empresa + QStringLiteral(" limit 0,1")))
      continue;
    if (kvschema::TemLinha(Rede, QStringLiteral("select recno from recpag where documento like ") +
                                     EntreAspas(numero.left(13) + u'%') + empresa + QStringLiteral(" limit 0,1")))
      continue;
    const QString situacao = v.value(2).contains(QLatin1String("Saida")) ? QStringLiteral("C") : QStringLiteral("F");
    // A table the company holds is updated; a new one is made the company's, so
    // the next run finds and updates it.
    if (kvschema::TemLinha(Rede, QStringLiteral("select recno from mesas where mesa=") + EntreAspas(mesa) + empresa +
                                     QStringLiteral(" limit 0,1"))) {
      executa(QStringLiteral("update mesas set situacao=") + EntreAspas(situacao) + QStringLiteral(",numerovenda=") +
              EntreAspas(numero) + QStringLiteral(" where mesa=") + EntreAspas(mesa) + empresa);
    } else {
      // With its number, which the register asks of every table.
      const QString numeroMesa = mesa == u"BLC" ? QStringLiteral("0") : QString::number(InteiroDoTexto(mesa).value_or(0));
      executa(QStringLiteral("insert into mesas (mesa,situacao,numerovenda,empresa,fumante,mesanumero)   VALUES (") +
              QStringList{EntreAspas(mesa), EntreAspas(situacao), EntreAspas(numero), EntreAspas(Empresa),
                          EntreAspas(QStringLiteral("N")), numeroMesa}
                  .join(u',') +
              u')');
    }
  }
}

void AtualizaCidades(TZConnection* Rede) {
  if (!Rede) return;
  QSet<QString> conhecidas;
  for (const QString& c : kvschema::Coluna(Rede, QStringLiteral("select cidade from cidade")))
    conhecidas << c.trimmed().toUpper();
  for (const QString& cidade :
       kvschema::Coluna(Rede, QStringLiteral("select distinct cidade from cliente where cidade<>''"))) {
    if (cidade.isEmpty()) continue;
    // Blanks and stray signs go; an apostrophe stays, as it belongs to names such
    // as "Dias d'Ávila" and "Herval d'Oeste" and goes into statements escaped.
    QString limpa = TiraEspacos(cidade);
    for (const QChar c : QStringLiteral("%;\"\\`")) limpa.remove(c);
    limpa = TiraEspacos(limpa);
    if (limpa != cidade)
      ExecutaSqlSemReplicacao(QStringLiteral("update cliente set cidade=") + EntreAspas(limpa) +
                                  QStringLiteral(" where cidade=") + EntreAspas(cidade),
                              Rede, false, true);
    if (limpa.isEmpty() || conhecidas.contains(limpa.toUpper())) continue;
    // The server compares names as the users write them (accents and case aside):
    // "Sao Paulo" is the city "São Paulo" already listed.
    if (kvschema::TemLinha(Rede, QStringLiteral("select recno from cidade where cidade=") + EntreAspas(limpa) +
                                     QStringLiteral(" limit 0,1"))) {
      conhecidas << limpa.toUpper();
      continue;
    }
    // The city list lives in the shop database, which is where it is read. The
    // check made again inside the insert, reading the rows under lock: another
    // workstation starting at the same moment adds the city once.
    if (ExecutaSql(QStringLiteral("insert into cidade (cidade) select ") + EntreAspas(limpa) +
                       QStringLiteral(" from dual where not exists (select 1 from cidade where cidade=") +
                       EntreAspas(limpa) + u')',
                   Rede))
      conhecidas << limpa.toUpper();
  }
  ExecutaSqlSemReplicacao(QStringLiteral("update cidade set atualizado=") + DataHoraSql(AgoraServidor().DataHoraTexto) +
                              QStringLiteral(" where atualizado is null"),
                          Rede, false, true);
}
