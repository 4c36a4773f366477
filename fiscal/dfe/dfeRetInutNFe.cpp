/*
 * Reads a voiding answer, bare or inside a processed file, into the fields of TRetInutNFe; a value
 * that fails to convert ends the read with its message in ErroLeitura.
 */
#include "fiscal/dfe/dfeRetInutNFe.h"

#include "fiscal/dfe/dfeLeitura.h"

bool TRetInutNFe::LerXml() {
  ErroLeitura.clear();
  try {
    if (!Leitor.rExtrai(1, QStringLiteral("inutNFe")).isEmpty()) Id = Leitor.rAtributo(QStringLiteral("Id="));
    if (Leitor.rExtrai(1, QStringLiteral("retInutNFe")).isEmpty() &&
        Leitor.rExtrai(1, QStringLiteral("infInut")).isEmpty())
      return false;
    LerCabecalho(Leitor, versao, tpAmb, verAplic, cStat, xMotivo, cUF);
    ano = LerInteiro(Leitor, QStringLiteral("ano"));
    // Needs cUF, which the header read just above has filled.
    CNPJ = cUF == 51 ? Leitor.rCampoCNPJCPF() : LerTexto(Leitor, QStringLiteral("CNPJ"));
    mod = LerInteiro(Leitor, QStringLiteral("mod"));
    serie = LerInteiro(Leitor, QStringLiteral("serie"));
    nNFIni = LerInteiro(Leitor, QStringLiteral("nNFIni"));
    nNFFin = LerInteiro(Leitor, QStringLiteral("nNFFin"));
    dhRecbto = LerDataHora(Leitor, QStringLiteral("dhRecbto"));
    nProt = LerTexto(Leitor, QStringLiteral("nProt"));
    // Kept last because it moves the reader's group to infInut, away from the one the fields above
    // are read from.
    if (!Leitor.rExtrai(1, QStringLiteral("infInut")).isEmpty()) xJust = LerTexto(Leitor, QStringLiteral("xJust"));
    return true;
  } catch (const std::exception& e) {
    ErroLeitura = QString::fromUtf8(e.what());
    return false;
  }
}
