# The units of the slip component, shared by its library and its fuzz targets.
set(KELVOR_BOLETO_FONTES
  KvBoletoTipos.cpp
  KvBoletoTexto.cpp
  KvRegistroCnab.cpp
  KvBoleto.cpp
  KvBoleto_Mensagens.cpp
  KvBoletoRetornoWeb.cpp
  KvBanco.cpp
  KvBancoRegistro.cpp
  KvBancoClass.cpp
  KvBancoClass_Cnab.cpp
  KvBoletoFCClass.cpp
  KvMotivosRejeicao.cpp
  banks/KvBancoUnicredRS.cpp
  banks/KvBancoBrasil.cpp
  banks/KvBancoBrasil_Codigos.cpp
  banks/KvBancoBrasil_Retorno.cpp
  banks/KvBancoAmazonia.cpp
  banks/KvBancoBradesco.cpp
  banks/KvBancoMercantil.cpp
  banks/KvBancoItau.cpp
  banks/KvBancoItau_Codigos.cpp
  banks/KvBancoSantander.cpp
  banks/KvBancoSantander_Codigos.cpp
  banks/KvBanrisul.cpp
  banks/KvBanrisul_Codigos.cpp
  banks/KvBancoob.cpp
  banks/KvBancoBanestes.cpp
  banks/KvBancoSicredi.cpp
  banks/KvBancoSicredi_Codigos.cpp
)
set(KELVOR_BOLETO_FONTES_ABS)
foreach(f IN LISTS KELVOR_BOLETO_FONTES)
  list(APPEND KELVOR_BOLETO_FONTES_ABS ${CMAKE_CURRENT_LIST_DIR}/${f})
endforeach()
