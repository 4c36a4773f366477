#include "fiscal/sat/dfeCFeCancW.h"

#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"

TCFeCancW::TCFeCancW(TCFeCanc* canc) : CFeCanc(canc) {
  Gerador.TagsForaDoNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

bool TCFeCancW::GerarXml(bool somenteDadosVenda) {
  completo_ = !somenteDadosVenda;
  Gerador.LayoutArquivoTXT.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoTXT.clear();
  const cfecanc::TInfCFe& inf = CFeCanc->infCFe;
  Gerador.wGrupo(QStringLiteral("CFeCanc"));
  QString infCFe = QStringLiteral("infCFe");
  if (completo_)
    infCFe += QStringLiteral(" versao=\"") + KvFormatarDecimal(inf.versao, 2) + QStringLiteral("\"  Id=\"CFe") + kvfiscal::EscaparXML(inf.Id) +
              QStringLiteral("\" ");
  infCFe += QStringLiteral(" chCanc=\"") + kvfiscal::EscaparXML(inf.chCanc) + QLatin1Char('"');
  Gerador.wGrupo(infCFe);
  if (completo_) {
    Gerador.wCampo(fcDataCompacta, "A07", "dEmi", 8, 8, 0, inf.DataHora, "Data de emissão do CF-e cancelado");
    Gerador.wCampo(fcHoraCompacta, "A08", "hEmi", 6, 6, 0, inf.DataHora, "Hora de emissão do CF-e cancelado");
  }
  GerarIde();
  GerarEmit();

  Gerador.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
  if (completo_ || inf.versao < 0.07)
    Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), CFeCanc->Dest.CNPJCPF, false);
  Gerador.wGrupo(QStringLiteral("/dest"));

  Gerador.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
  if (completo_)
    Gerador.wCampo(fcDecimal2, "W11", "vCFe", 3, 15, 1, static_cast<double>(CFeCanc->Total.vCFe), "Valor total do CF-e");
  Gerador.wGrupo(QStringLiteral("/total"));

  GerarInfAdic();
  Gerador.wGrupo(QStringLiteral("/infCFe"));
  CFeGerarAssinatura(Gerador, CFeCanc->signature, Opcoes.GerarTagAssinatura, inf.Id);
  Gerador.wGrupo(QStringLiteral("/CFeCanc"));
  return Gerador.ListaDeAlertas.isEmpty();
}

void TCFeCancW::GerarIde() {
  const cfecanc::Tide& ide = CFeCanc->Ide;
  Gerador.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
  if (completo_) {
    Gerador.wCampo(fcInteiro, "B02", "cUF", 2, 2, 1, ide.cUF, "Código da UF do emitente do CF-e");
    if (!ValidarCodigoUF(ide.cUF))
      Gerador.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código da UF do emitente do CF-e"),
                      QStringLiteral("Conteúdo inválido"));
    Gerador.wCampo(fcInteiro, "B03", "cNF", 6, 6, 1, ide.cNF, "Código numérico");
    Gerador.wCampo(fcInteiro, "B04", "mod", 2, 2, 1, ide.mod, "Modelo do documento fiscal");
    Gerador.wCampo(fcInteiro, "B05", "nserieSAT", 9, 9, 1, ide.nserieSAT, "Número de série do SAT");
    Gerador.wCampo(fcInteiro, "B06", "nCFe", 6, 6, 1, ide.nCFe, "Número do cupom fiscal eletrônico");
    Gerador.wCampo(fcDataCompacta, "B07", "dEmi", 8, 8, 1, ide.DataHora, "Data de emissão");
    Gerador.wCampo(fcHoraCompacta, "B08", "hEmi", 6, 6, 0, ide.DataHora, "Hora de emissão");
    Gerador.wCampo(fcInteiro, "B09", "cDV", 1, 1, 1, ide.cDV, "Dígito verificador da chave de acesso");
  }
  Gerador.wCampoCNPJCPF(QStringLiteral("B10"), QStringLiteral("B10"), ide.CNPJ);
  Gerador.wCampo(fcTexto, "B11", "signAC", 344, 344, 1, ide.signAC, "Assinatura do aplicativo comercial");
  if (completo_)
    Gerador.wCampo(fcTexto, "B12", "assinaturaQRCODE", 441, 441, 1, ide.assinaturaQRCODE,
                   "Assinatura digital para o QR Code");
  Gerador.wCampo(fcInteiro, "B13", "numeroCaixa", 3, 3, 1, ide.numeroCaixa, "Número do caixa");
  Gerador.wGrupo(QStringLiteral("/ide"));
}

void TCFeCancW::GerarEmit() {
  const cfecanc::TEmit& emit = CFeCanc->Emit;
  Gerador.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
  if (completo_) {
    Gerador.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), emit.CNPJ);
    Gerador.wCampo(fcTexto, "C03", "xNome", 1, 60, 1, emit.xNome, "Razão social do emitente");
    Gerador.wCampo(fcTexto, "C04", "xFant", 1, 60, 0, emit.xFant, "Nome fantasia do emitente");
    const cfe::TenderEmit& e = emit.enderEmit;
    Gerador.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
    Gerador.wCampo(fcTexto, "C06", "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
    Gerador.wCampo(fcTexto, "C07", "nro", 1, 60, 1, AjustarTagNro(Opcoes.AjustarTagNro, e.nro), "Número");
    Gerador.wCampo(fcTexto, "C08", "xCpl", 1, 60, 0, e.xCpl, "Complemento");
    Gerador.wCampo(fcTexto, "C09", "xBairro", 2, 60, 1, e.xBairro, "Bairro");
    Gerador.wCampo(fcTexto, "C10", "xMun", 2, 60, 1, e.xMun, "Município");
    Gerador.wCampo(fcInteiro, "C11", "CEP", 8, 8, 1, e.CEP, "CEP");
    Gerador.wGrupo(QStringLiteral("/enderEmit"));
    CFeGerarIE(Gerador, emit.IE);
    Gerador.wCampo(fcTexto, "C13", "IM", 1, 15, 0, emit.IM, "Inscrição municipal do emitente");
  }
  Gerador.wGrupo(QStringLiteral("/emit"));
}

void TCFeCancW::GerarInfAdic() {
  const cfe::TobsFiscoCollection& lista = CFeCanc->InfAdic.obsFisco;
  if (lista.Count() == 0) return;
  Gerador.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
  if (completo_) CFeGerarObservacoes(Gerador, lista, "Z03", CFeCanc->infCFe.versao >= 0.08 ? "ZA02" : "Z04", "Z05");
  Gerador.wGrupo(QStringLiteral("/infAdic"));
}
